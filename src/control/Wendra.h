#pragma once

#include "control/PageContainer.h"
#include "data/FileLocations.h"
#include "view/pages/BackController.h"
#include "view/pages/SearchController.h"

#include <QObject>
#include <QPointer>

class BookmarksController;
class Database;
class HistoryController;
class DisplayContainer;
class Stage;
class UserData;
class WordListPage;
struct SQLiteEvent;

// The application controller. Opens the dictionary and the user store, owns every
// page and page controller for the life of the app, carries out what the pages ask
// for, and alone moves between pages. Takes the Back and End keys of its stage.
class Wendra : public QObject, public SearchController, public BackController {
    Q_OBJECT
public:
    static constexpr const char* DEFAULT_SEARCH = "a";
    static constexpr const char* DICTIONARY_ERROR = "Unable to open the dictionary.";
    // The width the layout keeps on Windows when the screen is wider than WIN_MAX_WIDTH.
    static constexpr int WIN_WIDTH = 480;
    static constexpr int WIN_MAX_WIDTH = 800;

    // Puts the page container on `stage`, builds the search page (not shown yet) and
    // takes the stage's Back and End keys. The user store will live under the documents
    // directory of `locations`. Needs the app's Config.
    Wendra(Stage* stage, const FileLocations& locations, QObject* parent = nullptr);

    // Opens the dictionary, then the user store; completed() follows once both are
    // open (a user store that fails shows its toast and start-up goes on), or
    // failed(message) when the dictionary cannot be opened. Call once.
    void init();
    // Makes the search page current and searches for "a". After completed().
    void start();

    // Searches the dictionary for headwords beginning with `text` ("a" when empty) and
    // hands the rows to the search page. Nothing before init().
    void requestSearchWords(const QString& text, int limit) override;
    // onListClick(record, true).
    void onWordListWordClick(const RecordPtr& record) override;
    // Records `record` in the history when `addToHistory`; the entry page that will
    // show it does not exist yet, so nothing else happens. Ignored entirely while a
    // transition runs.
    void onListClick(const RecordPtr& record, bool addToHistory = false);
    // The main menu. History and bookmarks: the page is made on first use, slides in,
    // and is filled from the store as it is now. Nothing while a transition runs.
    void onHistoryClick() override;
    void onBookmarksClick() override;
    // Their pages do not exist yet: each does nothing.
    void onExportClick() override;
    void onAboutClick() override;
    // The same as the Back key.
    void onBackButtonClick() override;

    // Hands a headword and the plain text of its entries to the share sheet.
    void share(const QString& word, const QString& text);
    // Each replaces the clipboard with `text` and shows its toast.
    void copyWordToClipboard(const QString& text);
    void copyTranslationToClipboard(const QString& text);
    void copyEntryToClipboard(const QString& text);
    void copyAllEntriesToClipboard(const QString& text);

    // Slides `page` in from the right after `delayMs`; leaving the search page freezes
    // its field. False, and nothing happens, while a transition runs or before start().
    bool tweenForward(DisplayContainer* page, qint64 delayMs = PageContainer::FORWARD_DELAY_MS);
    // Slides `page` in from the left at once; refused like tweenForward.
    bool tweenBack(DisplayContainer* page);
    // Back one step: to the page the last forward move left, else the search page; on
    // the search page the window is minimised where it can be, else the app exits.
    // Nothing while a transition runs; after a failed start-up it exits.
    void goBack();

    qreal width() const { return _width; }
    bool isTweening() const { return _pageContainer && _pageContainer->isTweening(); }
    DisplayContainer* currentPage() const;
    DisplayContainer* prevPage() const;
    PageContainer* pageContainer() const { return _pageContainer; }
    WordListPage* wordList() const;
    Database* database() const;
    UserData* userData() const;
    // Made at the end of start-up; null before.
    HistoryController* historyController() const;
    BookmarksController* bookmarksController() const;

signals:
    // Start-up is done: both stores are open and the controllers exist.
    void completed();
    // The dictionary cannot be opened; start-up stops. `message` is for the user.
    void failed(const QString& message);

private:
    void setWidth();
    void onDatabaseOpened();
    void onDatabaseFailed(const QString& reason);
    void onUserDataDone(bool ok);
    void onSearchReady(const SQLiteEvent& event);
    void onTransitionStarted(DisplayContainer* page);
    void onTransitionEnded(DisplayContainer* page);
    void minimizeOrExit();

    QPointer<Database> _db;
    QPointer<UserData> _userData;
    QPointer<HistoryController> _historyController;
    QPointer<BookmarksController> _bookmarksController;
    QPointer<WordListPage> _wordList;
    QPointer<Stage> _stage;
    qreal _width = 0;
    QPointer<PageContainer> _pageContainer;
    FileLocations _locations;
    QMetaObject::Connection _searchConnection;
    bool _failed = false;
};
