#pragma once

#include "general/mobile/NetworkStatus.h"
#include "view/pages/ExportPage.h"
#include "view/pages/ExportPageController.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class Clock;
class FileSaveDialog;
class HttpClient;
class HttpLoader;
class NetworkInterfaces;
class UrlOpener;
class UserData;
class Wendra;

// Drives the export page and the upload: the bookmarks and the history (up to
// LIST_LIMIT records each, newest first, each with the time it was saved) go to the
// export service as one multipart POST; a usable answer is stored and shown, a failure
// sends the page back to idle with a toast. Only the latest export is answered: a new
// one makes every report of the earlier ones count for nothing. The same words can be
// saved to a file instead, with no service. Lives as long as the app, owned by Wendra.
class ExportController : public QObject, public ExportPageController {
    Q_OBJECT
public:
    static constexpr int LIST_LIMIT = 3000;
    static constexpr int PAST_EXPORTS = 3;
    static constexpr const char* SAVE_TITLE = "Save words to file";
    // The save dialog's file types, in LearnerFile::Format order.
    static constexpr const char* CSV_TYPE = "Spreadsheet (*.csv)";
    static constexpr const char* ANKI_TYPE = "Anki cards, text (*.txt)";

    // The phone's services an export goes through, none owned: the upload's client,
    // the interfaces that tell whether there is a network, the save dialog (null where
    // the phone has none) and the page's opener of links.
    struct Services {
        HttpClient& http;
        NetworkInterfaces& network;
        FileSaveDialog* saveDialog;
        UrlOpener& urls;
    };

    // `parent` (the application controller), `userData`, `clock` (the page's) and the
    // services must outlive it.
    ExportController(
        Wendra* parent, qreal width, UserData* userData, Clock& clock, const Services& services);

    // Makes the page on the first call and hands it to the page container, which owns
    // it; later calls do nothing.
    void createPage();
    // The page idle, with the PAST_EXPORTS most recent stored exports. Nothing before
    // createPage().
    void refresh();

    // Starts an export. Without an active network interface nothing is sent: the
    // network error is reported at once. Otherwise the upload goes out and its answer
    // comes later: a success (a 2xx status and an answer ExportAnswer accepts) is
    // stored with saveExport and the page shows the link; anything else is reported
    // once per request, as a network, service or security error, and stores nothing.
    void onExport() override;
    // Asks the platform's save dialog where to save the words; nothing where there is
    // none.
    void onSaveToFile() override;
    // Writes the bookmarks and the history, with what the dictionary says of each word,
    // to `path`: as CSV for a name ending in ".csv", as Anki text for ".txt" or ".tsv",
    // else in the type of `typeIndex` (0 CSV, 1 Anki), its ending added. A toast names
    // the file, or says it could not be written. An empty path does nothing.
    void saveToFile(const QString& path, int typeIndex);
    void onBackButtonClick() override;

    // The page, or null before createPage() and once its container has dropped it.
    ExportPage* page() const { return _page; }
    // Before the container drops the page at a new window size: the next createPage()
    // makes it `width` wide, and showPageAgain() brings it back as it stands now. An
    // export under way still ends in its toast and its stored link.
    void prepareNewPage(qreal width);
    // After prepareNewPage(), the drop and createPage(): the page as the dropped one
    // was, with the past exports: idle, exporting (the answer to come shows on it), or
    // ready with its link.
    void showPageAgain();
    // Whether the latest request has already reported a failure.
    bool errorOcurred() const { return _errorOcurred; }

    // The headers of every upload, in order: the multipart type with the boundary of
    // the process, then "Cache-Control: no-cache".
    static QList<QPair<QByteArray, QByteArray>> requestHeaders();

private:
    void onStatus(int status);
    void onCompleted(const HttpLoader& loader, const QByteArray& body);
    void onSecurityError();
    void onIoError();
    // Marks the request failed, sends the page back to idle, then shows the toast.
    void reportFailure(void (*toast)());

    QPointer<ExportPage> _page;
    qreal _width;
    Wendra* _parentController;
    UserData* _userData;
    Clock& _clock;
    Services _services;
    NetworkStatus _network;
    // The latest request, the only one whose reports are heard.
    QPointer<HttpLoader> _loader;
    bool _errorOcurred = false;
    ExportPage::State _droppedState = ExportPage::State::Idle;
    QString _readyLink; // the latest export's
};
