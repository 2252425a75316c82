#pragma once

#include "control/PageContainer.h"
#include "control/services/ShareDialog.h"
#include "data/FileLocations.h"
#include "view/pages/DefinitionController.h"
#include "view/pages/SearchController.h"

#include "view/element/list/ListPosition.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class AboutPage;
class BookmarksController;
class Clock;
class QKeyEvent;
class Database;
class DefinitionPage;
class Device;
class DisplayContainer;
class ExportController;
class HistoryController;
class ListPageController;
class SearchFallback;
class Stage;
class Timer;
class UserData;
class WordListPage;
struct Palette;
struct SQLiteEvent;

// The application controller. Opens the dictionary and the user store, owns the page
// container (the one owner of every page) and every page controller for the life of
// the app, carries out what the pages ask for, and alone moves between pages. Takes
// the Back and End keys of its stage. When the stage changes size or the text is
// zoomed, every page is made again at the new metrics and the page on screen comes
// back as it was: the search text, the open entry, the lists where they stood (page,
// scroll, keyboard row), the export under way; Back still goes where it went.
class Wendra : public QObject, public SearchController, public DefinitionController {
    Q_OBJECT
public:
    static constexpr const char* DEFAULT_SEARCH = "a";
    static constexpr const char* DICTIONARY_ERROR = "Unable to open the dictionary.";
    // The width the layout keeps on Windows when the screen is wider than WIN_MAX_WIDTH.
    static constexpr int WIN_WIDTH = 480;
    static constexpr int WIN_MAX_WIDTH = 800;

    // Puts the page container on `stage`, builds the search page (not shown yet) and
    // takes the stage's Back and End keys. The dictionary will be read from the
    // installation directory of `locations` and the user store will live under its
    // documents directory. `device` (not owned; must outlive it) serves the clock and
    // every service the pages and controllers made here are handed. Needs the app's
    // Config.
    Wendra(Stage* stage, const FileLocations& locations, Device& device, QObject* parent = nullptr);
    // Takes the page container off the stage and deletes it with its pages, before
    // the controllers go.
    ~Wendra() override;

    // Opens the dictionary (Database::getInstance over the given locations), then the
    // user store; completed() follows once both are open, or failed(message) when the
    // dictionary cannot be opened. A user store that cannot use its file shows its
    // toast and is open, empty, in memory by then. Call once.
    void init();
    // Makes the search page current and searches for "a". After completed().
    void start();

    // Searches the dictionary for headwords beginning with `text` ("a" when empty) and
    // hands the rows to the search page; when none begins with it, the parts of `text`
    // read as a compound and the headwords one edit away. Nothing before init().
    void requestSearchWords(const QString& text, int limit) override;
    // onListClick(record, true).
    void onWordListWordClick(const RecordPtr& record) override;
    // Opens the entry page for `record`: records it in the history first when
    // `addToHistory`, starts the slide, then fills the page with the title, the entries
    // of its `word_ids` and its bookmark state. Ignored entirely while a transition runs.
    void onListClick(const RecordPtr& record, bool addToHistory = false);
    // The main menu. History, bookmarks and export: the page is made on first use,
    // slides in, and is filled from the store as it is now (the export page idle, with
    // its past exports). Nothing while a transition runs.
    void onHistoryClick() override;
    void onBookmarksClick() override;
    void onExportClick() override;
    // The About page, made on the first call and kept, slides in (a slide is refused
    // while another runs).
    void onAboutClick() override;
    // The same as the Back key.
    void onBackButtonClick() override;

    // `word` typed into the search field, and its entries opened when it is a headword
    // (as a tap on its row, so it goes into the history); from another page the app
    // first goes back to the search page. Nothing before start().
    void lookUp(const QString& word);

    // Bookmark changes from the entry page: its menu follows the store's answer (after
    // a failed removal the word counts as still bookmarked), and a toast tells which.
    void onAddBookmark(const RecordPtr& record) override;
    void onRemoveBookmark(const RecordPtr& record) override;
    // Hands a headword and the plain text of its entries to the share sheet.
    void share(const QString& word, const QString& text) override;
    // Each replaces the clipboard with `text` as plain text and shows its toast.
    void copyWordToClipboard(const QString& text) override;
    void copyTranslationToClipboard(const QString& text) override;
    void copyEntryToClipboard(const QString& text) override;
    void copyAllEntriesToClipboard(const QString& text) override;

    // Slides `page` in from the right after `delayMs`; leaving the search page freezes
    // its field. False, and nothing happens, while a transition runs or before start().
    bool tweenForward(DisplayContainer* page, qint64 delayMs = PageContainer::FORWARD_DELAY_MS);
    // Slides `page` in from the left at once; refused like tweenForward.
    bool tweenBack(DisplayContainer* page);
    // Back one step: to the page the last forward move left, else the search page; on
    // the search page the window is minimised where it can be, else the app exits.
    // Nothing while a transition runs; after a failed start-up it exits.
    void goBack();

    // Every page in `palette` from now on (Config's): the pages are made again, as after
    // a zoom, with the page on screen as it was. Nothing for the set already in use.
    void recolour(const Palette& palette);

    qreal width() const { return _width; }
    bool isTweening() const { return _pageContainer && _pageContainer->isTweening(); }
    PageContainer* pageContainer() const { return _pageContainer; }
    Database* database() const;

    // For tests only.
    DisplayContainer* TEST_currentPage() const { return currentPage(); }
    DisplayContainer* TEST_prevPage() const { return prevPage(); }
    WordListPage* TEST_wordList() const;
    // The entry page; null until the first word is opened.
    DefinitionPage* TEST_definitions() const;
    // The About page; null until it is first opened.
    AboutPage* TEST_about() const;
    UserData* TEST_userData() const;
    // Made at the end of start-up; null before.
    HistoryController* TEST_historyController() const;
    BookmarksController* TEST_bookmarksController() const;
    ExportController* TEST_exportController() const;

signals:
    // Start-up is done: the dictionary is open and so is the user store, on its file
    // or empty in memory (then refusing changes); only where not even memory opens is
    // the store left closed.
    void completed();
    // The dictionary cannot be opened; start-up stops. `message` is for the user.
    void failed(const QString& message);
    // `page` is on screen: a slide has ended on it, or the pages were made again at a
    // new size with it current.
    void pageShown(DisplayContainer* page);

private:
    enum class PageKind { None, Search, Entry, About, History, Bookmarks, Export };

    DisplayContainer* currentPage() const;
    DisplayContainer* prevPage() const;
    void setWidth();
    // The text of every page at `zoom` (Config's, which the app remembers at exit).
    void zoomText(qreal zoom);
    // Once no slide runs: the pages again at the stage's size, the one on screen shown.
    void relayout();
    PageKind kindOf(const DisplayContainer* page) const;
    // The controller of a history or bookmarks page; null for any other kind.
    ListPageController* listControllerFor(PageKind kind) const;
    // The list page of `list` made again and shown, its list at `position`.
    DisplayContainer* showListPageAgain(ListPageController* list, const ListPosition& position);
    // The entry of `record` filled into the entry page.
    void fillDefinitions(const RecordPtr& record);
    void onDatabaseOpened();
    void onDatabaseFailed(const QString& reason);
    void onUserDataDone(bool ok);
    void onSearchReady(const SQLiteEvent& event);
    void onTransitionStarted(DisplayContainer* page);
    void onTransitionEnded(DisplayContainer* page);
    void minimizeOrExit();
    // Ctrl+Q quits, the zoom keys zoom the text; the page on screen gets the other keys.
    bool onKeyPress(QKeyEvent* event, bool fieldFocused);

    QPointer<Database> _db;
    QPointer<UserData> _userData;
    QPointer<HistoryController> _historyController;
    QPointer<BookmarksController> _bookmarksController;
    QPointer<ExportController> _exportController;
    QPointer<WordListPage> _wordList;
    QPointer<DefinitionPage> _definitions;
    QPointer<AboutPage> _about;
    QPointer<Stage> _stage;
    qreal _width = 0;
    QPointer<PageContainer> _pageContainer;
    FileLocations _locations;
    Device& _device;
    Clock& _clock; // the device's, for every page and controller made here
    ShareDialog _share;
    QMetaObject::Connection _searchConnection;
    QString _searchText;
    RecordPtr _openRecord; // the entry page's, to show it again after a relayout
    std::optional<ListPosition> _searchPosition; // for the next rows, after a relayout
    bool _relayoutWaits = false;
    Timer* _zoomRelayout = nullptr;
    std::unique_ptr<SearchFallback> _fallback; // made with the open dictionary
    bool _failed = false;
};
