#pragma once

#include "view/pages/SimplePage.h"

#include <QList>
#include <QPointer>

class ExportButton;
class ExportLink;
class ExportPageController;
class RichTextField;
class Spinner;
class UrlOpener;

// Starts an export and offers the links of past ones. Below the frame: a line of
// explanation, then the export button, in whose place the spinner turns while an
// export runs, and beside it "Save to file"; after a success "Export ready" with the
// new link shows in place of both; below them
// "Past exports", up to the three exports it was last given, each with its date. A
// link opens the browser or a new mail; every activation vibrates. Only http and
// https links are listed or opened. The content is built the first time the page is
// on a stage (or, failing that, when it is first given anything to show).
class ExportPage : public SimplePage {
    Q_OBJECT
public:
    enum class State { Idle, Exporting, Ready };

    static constexpr const char* TITLE = "Export";
    static constexpr const char* EXPLANATION_TEXT
        = "<p>Export words from bookmarks & history and review them in the browser.</p>";
    static constexpr const char* PAST_EXPORTS_TEXT
        = "<p><span class='title'>Past exports</span></p>";
    static constexpr const char* READY_TEXT = "<p><span class='title'>Export ready</span></p><br/>";
    static constexpr const char* SAVE_LABEL = "Save to file";
    static constexpr const char* MAIL_SUBJECT = "Brimsel Wendra Export";
    static constexpr const char* MAIL_BODY = "Here is your Brimsel Wendra export link: ";

    // `controller`, `clock` and `urls` (not owned; opens the links) must outlive the page.
    ExportPage(qreal width, ExportPageController* controller, Clock& clock, UrlOpener& urls,
        QGraphicsItem* parent = nullptr);
    ~ExportPage() override;

    // Idle: the buttons shown; the spinner and any "Export ready" block hidden.
    void refresh();
    // Rebuilds "Past exports" from records of `link` and `time` (seconds), newest
    // first; shown only when at least one of them has a web link.
    void showData(const DataSource& exports) override;
    // Exporting: the spinner turns in place of the export button.
    void showExporting();
    // Ready: the spinner and the buttons hidden, "Export ready" with `link` shown.
    void onExportComplete(const QString& link);

    // What an activated link hands over: "link=" or "mail=" and the link, whole (it may
    // hold "=" itself). Opens the browser or the mail composer for a web link; vibrates
    // in every case.
    void onLink(const QString& target);

    // Percent-encoding of a whole URI: letters, digits and - _ . ! ~ * ' ( ) ; / ? : &
    // = + $ , # @ stay, every other character becomes its UTF-8 bytes as %XX.
    static QByteArray encodeUri(const QString& text);

    State state() const { return _state; }
    // The parts, for tests only; null until built (and the ready parts until a success).
    ExportButton* TEST_button() const { return _btn; }
    ExportButton* TEST_saveButton() const { return _saveBtn; }
    Spinner* TEST_spinner() const { return _spinner; }
    RichTextField* TEST_readyText() const;
    ExportLink* TEST_readyLink() const;
    // The section of past exports and its blocks; null and empty until showData().
    QGraphicsObject* TEST_pastExports() const;
    QList<ExportLink*> TEST_pastExportLinks() const { return pastExportLinks(); }

protected:
    void onAddedToStage() override;

private:
    QList<ExportLink*> pastExportLinks() const;
    void build();
    void onButtonTouched();
    void removeReadyBlock();
    void removePastExports();
    qreal contentLeft() const;

    ExportPageController* _exportController;
    UrlOpener& _urls;
    RichTextField* _text = nullptr;
    ExportButton* _btn = nullptr;
    ExportButton* _saveBtn = nullptr;
    Spinner* _spinner = nullptr;
    QPointer<RichTextField> _msg;
    QPointer<ExportLink> _msgLink;
    QPointer<QGraphicsObject> _pastExports;
    QPointer<QGraphicsObject> _pastExportsLinks;
    State _state = State::Idle;
};
