#pragma once

#include "core/Record.h"
#include "data/DataFormatter.h"
#include "platform/DisplayContainer.h"
#include "view/element/list/ListPosition.h"

#include <memory>

class Bar;
class Clock;
class Database;
class Logo;
class NativeInput;
class RemoveButton;
class SearchController;
class VerticalMenu;
class WordList;

// The search page: the search field with its clear button in the title bar, the logo
// that opens the main menu, and the list of matching headwords beneath. Every change
// of the field goes to the controller as a search request; the controller answers
// with showData(). The content is built the first time the page is on a stage.
class WordListPage : public DisplayContainer {
    Q_OBJECT
public:
    static constexpr int MAX_CHAR = 27;
    static constexpr qint64 ACTIVATE_DELAY_MS = 600;
    static constexpr const char* HISTORY_LABEL = "History";
    static constexpr const char* BOOKMARKS_LABEL = "Bookmarks";
    static constexpr const char* EXPORT_LABEL = "Export";
    static constexpr const char* ABOUT_LABEL = "About";
    // How rows that are not headwords of the typed text say what they are.
    static constexpr const char* PART_SEPARATOR = " + ";
    static constexpr const char* SUGGESTION_MARK = "did you mean";
    static constexpr const char* NO_MATCHES = "No matches";

    // `controller` and `clock` (which the field, the list, the menu and the buttons run
    // on) must outlive the page. `database` is kept but not used (it is not open yet
    // when the page is made).
    WordListPage(qreal width, Database* database, SearchController* controller, Clock& clock,
        QGraphicsItem* parent = nullptr);
    ~WordListPage() override;

    // Shows search results in place of what the list showed; no records: an empty
    // list. The list keeps the very records, which gain a `cached_value` and keep
    // their `value`; each row shows SearchRowText::of its record and the field's text.
    // Before the page is built there is no list and nothing happens.
    void showData(const RecordList& records);
    // The live search field again (after a slide back to this page). Nothing before
    // the page is built; likewise deactivate().
    void activate();
    // An image stands in for the search field (before a slide away), until activate().
    void deactivate();

    // The desktop's keys: Ctrl+F or "/" takes the field with its text selected; Enter
    // in the field opens the highlighted row, else the first row for the text typed;
    // Up, Down and the Page keys move through the list; typed text elsewhere goes to
    // the field.
    bool handleKey(QKeyEvent* event, bool fieldFocused) override;
    // The field takes `text` as typed, and the list the rows for it.
    void typeText(const QString& text);
    // Where the list stands, and back there over the rows shown now (the page made
    // again at another size). Before the page is built: the top, and nothing happens.
    ListPosition listPosition() const;
    void moveListTo(const ListPosition& position);

    // The parts, for the controller and tests; null until the page is built.
    NativeInput* input() const { return _input; }
    RemoveButton* removeButton() const { return _remove; }
    WordList* list() const { return _list.get(); }
    // Made at its first use (the first frame does not show it); null until the page
    // is built.
    VerticalMenu* menu();
    Logo* logo() const { return _logo; }
    Bar* bar() const { return _bar; }

protected:
    void onAddedToStage() override;

private:
    void build();
    void addList();
    void addBar();
    void addLogo();
    void addInput();
    void addMenu();
    void present(const RecordList& records, DataFormatter::ValueKind kind);
    void onInputChanged();
    void onClear();
    void onRowTapped(const RecordPtr& record);
    void openFirstRow();
    void focusFieldSelectingAll();
    void onMenuShow();
    void onMenuHide();
    void onPagePress();
    void closeMenuThen(void (SearchController::*handler)());

    qreal _width;
    Database* _db;
    SearchController* _controller;
    Clock& _clock;
    std::unique_ptr<WordList> _list;
    Bar* _bar = nullptr;
    Logo* _logo = nullptr;
    NativeInput* _input = nullptr;
    RemoveButton* _remove = nullptr;
    VerticalMenu* _menu = nullptr;
    int _menuRowHeight = 0; // the list's, measured on the placeholder rows
    int _menuPressHandler = 0;
    bool _built = false;
    bool _frozenByOwner = false; // deactivate() came last
};
