#include "control/Wendra.h"

#include "control/BookmarksController.h"
#include "control/ExportController.h"
#include "control/HistoryController.h"
#include "control/services/Config.h"
#include "control/services/TextZoom.h"
#include "control/services/ToastMessanger.h"
#include "data/Database.h"
#include "data/SQLiteEvent.h"
#include "data/SearchFallback.h"
#include "data/UserData.h"
#include "general/mobile/NativeInput.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/WindowControl.h"
#include "view/pages/AboutPage.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/WordListPage.h"

#include <QKeyEvent>

Wendra::Wendra(Stage* stage, const FileLocations& locations, Device& device, QObject* parent)
    : QObject(parent)
    , _stage(stage)
    , _locations(locations)
    , _device(device)
    , _clock(device.clock())
    , _share(device.shareSheet())
{
    setWidth();
    _pageContainer = new PageContainer(_width, _clock);
    _stage->addItem(_pageContainer);
    connect(_pageContainer, &PageContainer::transitionStarted, this, &Wendra::onTransitionStarted);
    connect(_pageContainer, &PageContainer::transitionEnded, this, &Wendra::onTransitionEnded);
    _wordList = _pageContainer->adopt(new WordListPage(_width, _db, this, _clock));
    connect(_stage, &QGraphicsScene::sceneRectChanged, this, &Wendra::relayout);
    _zoomRelayout = new Timer(_clock, 0, false, this);
    connect(_zoomRelayout, &Timer::timeout, this, &Wendra::relayout);

    // The handler stays as long as the stage: this controller lives as long as the app,
    // and should the stage outlive it, a key goes on to whoever else listens.
    QPointer<Wendra> self(this);
    _stage->addKeyDownHandler([self](Stage::HardwareKey) {
        if (!self)
            return false;
        self->goBack();
        return true;
    });
    _stage->addKeyPressHandler([self](QKeyEvent* event, bool fieldFocused) {
        return self && self->onKeyPress(event, fieldFocused);
    });
}

bool Wendra::onKeyPress(QKeyEvent* event, bool fieldFocused)
{
    // Some platforms' themes bind no Quit sequence; Ctrl+Q is the desktop's habit.
    const bool quit = event->matches(QKeySequence::Quit)
        || (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier);
    if (quit) {
        _device.window().exit();
        return true;
    }
    if (const auto zoom = TextZoom::forKey(*event, Config::getInstance()->textZoom())) {
        zoomText(*zoom);
        return true;
    }
    if (isTweening())
        return false;
    DisplayContainer* page = currentPage();
    return page && page->handleKey(event, fieldFocused);
}

Wendra::~Wendra()
{
    // The pages go first, with their container: they call this and the controllers.
    delete _pageContainer;
}

void Wendra::zoomText(qreal zoom)
{
    Config* config = Config::getInstance();
    if (qFuzzyCompare(zoom, config->textZoom()))
        return;
    config->setTextZoom(zoom);
    // Not under the key's own delivery: the focused field goes with its page.
    _zoomRelayout->start();
}

void Wendra::recolour(const Palette& palette)
{
    Config* config = Config::getInstance();
    if (palette.isDark == config->palette().isDark)
        return;
    config->setPalette(palette);
    _zoomRelayout->start();
}

void Wendra::relayout()
{
    if (isTweening()) {
        if (!_relayoutWaits)
            connect(_pageContainer, &PageContainer::transitionEnded, this, &Wendra::relayout,
                Qt::SingleShotConnection);
        _relayoutWaits = true;
        return;
    }
    _relayoutWaits = false;
    const PageKind onScreen = kindOf(currentPage());
    const PageKind behind = kindOf(prevPage());
    const QString typed = _wordList && _wordList->input() ? _wordList->input()->text() : QString();
    const ListPosition searchAt = _wordList ? _wordList->listPosition() : ListPosition();
    // One list page at most is on screen or where Back goes (from its entry).
    ListPageController* storedList = listControllerFor(onScreen);
    if (!storedList)
        storedList = listControllerFor(behind);
    const ListPosition storedAt
        = storedList && storedList->page() ? storedList->page()->listPosition() : ListPosition();

    // Pages are laid out as they are built, so each is built again at the new size.
    setWidth();
    _pageContainer->setSlideWidth(_width);
    if (_historyController)
        _historyController->setPageWidth(_width);
    if (_bookmarksController)
        _bookmarksController->setPageWidth(_width);
    if (_exportController)
        _exportController->prepareNewPage(_width);
    _pageContainer->dropPages();
    _wordList = _pageContainer->adopt(new WordListPage(_width, _db, this, _clock));
    if (onScreen == PageKind::None)
        return; // still starting: start() shows the new search page

    _pageContainer->show(_wordList);
    _searchPosition = searchAt;
    _wordList->typeText(typed);
    if (onScreen == PageKind::Search)
        _wordList->activate();
    else
        _wordList->deactivate();
    DisplayContainer* previous = behind == PageKind::Search ? _wordList.data() : nullptr;
    if (storedList && storedList == listControllerFor(behind))
        previous = showListPageAgain(storedList, storedAt);
    switch (onScreen) {
    case PageKind::Entry:
        _definitions
            = _pageContainer->adopt(new DefinitionPage(_width, this, _clock, _device.speaker()));
        _pageContainer->show(_definitions);
        fillDefinitions(_openRecord);
        break;
    case PageKind::About:
        _about = _pageContainer->adopt(new AboutPage(_width, this, _clock, _device.urlOpener()));
        _pageContainer->show(_about);
        break;
    case PageKind::History:
    case PageKind::Bookmarks:
        showListPageAgain(storedList, storedAt);
        break;
    case PageKind::Export:
        _exportController->createPage();
        _pageContainer->show(_exportController->page());
        _exportController->showPageAgain();
        break;
    default:
        break;
    }
    _pageContainer->setPrevPage(previous);
    emit pageShown(currentPage());
}

DisplayContainer* Wendra::showListPageAgain(ListPageController* list, const ListPosition& position)
{
    list->createPage();
    // The page builds its list once it is on the stage.
    _pageContainer->show(list->page());
    list->showData();
    list->page()->moveListTo(position);
    return list->page();
}

Wendra::PageKind Wendra::kindOf(const DisplayContainer* page) const
{
    if (!page)
        return PageKind::None;
    if (page == _wordList.data())
        return PageKind::Search;
    if (page == _definitions.data())
        return PageKind::Entry;
    if (page == _about.data())
        return PageKind::About;
    if (_historyController && page == _historyController->page())
        return PageKind::History;
    if (_bookmarksController && page == _bookmarksController->page())
        return PageKind::Bookmarks;
    if (_exportController && page == _exportController->page())
        return PageKind::Export;
    return PageKind::None;
}

ListPageController* Wendra::listControllerFor(PageKind kind) const
{
    if (kind == PageKind::History)
        return _historyController;
    if (kind == PageKind::Bookmarks)
        return _bookmarksController;
    return nullptr;
}

void Wendra::setWidth()
{
    const Config* config = Config::getInstance();
    _width = _device.screen().width;
    if (config->isWin() && _width > WIN_MAX_WIDTH)
        _width = WIN_WIDTH;
}

void Wendra::init()
{
    if (_db)
        return;
    _db = Database::getInstance(_locations);
    connect(_db, &Database::opened, this, &Wendra::onDatabaseOpened, Qt::SingleShotConnection);
    connect(_db, &Database::openFailed, this, &Wendra::onDatabaseFailed, Qt::SingleShotConnection);
    _db->open();
}

void Wendra::onDatabaseOpened()
{
    disconnect(_db, &Database::openFailed, this, &Wendra::onDatabaseFailed);
    _fallback = std::make_unique<SearchFallback>(_db);
    _userData = new UserData(_locations, {}, this);
    connect(_userData, &UserData::error, this, [this] { onUserDataDone(false); });
    connect(_userData, &UserData::opened, this, [this] { onUserDataDone(true); });
    // Not even memory would open: the store is as unusable as after an error.
    connect(_userData, &UserData::openFailed, this, [this] { onUserDataDone(false); });
    _userData->open();
}

void Wendra::onDatabaseFailed(const QString& reason)
{
    disconnect(_db, &Database::opened, this, &Wendra::onDatabaseOpened);
    _failed = true;
    emit failed(reason.isEmpty() ? QString::fromLatin1(DICTIONARY_ERROR)
                                 : QStringLiteral("%1\n%2").arg(DICTIONARY_ERROR, reason));
}

void Wendra::onUserDataDone(bool ok)
{
    // An error comes once the store is open in memory, just before its own open
    // notification; either ends the wait.
    disconnect(_userData, nullptr, this, nullptr);
    if (!ok)
        ToastMessanger::userDataError();
    _historyController = new HistoryController(this, _width, _userData, _db, _clock);
    _bookmarksController = new BookmarksController(this, _width, _userData, _db, _clock);
    _exportController = new ExportController(this, _width, _userData, _clock,
        { _device.http(), _device.networkInterfaces(), _device.saveDialog(), _device.urlOpener() });
    emit completed();
}

void Wendra::start()
{
    _pageContainer->show(_wordList);
    requestSearchWords(QString(), Config::getInstance()->searchWordsLimit());
}

void Wendra::requestSearchWords(const QString& text, int limit)
{
    if (!_db)
        return;
    // A search whose answer never came must not answer the next one as well.
    disconnect(_searchConnection);
    _searchConnection
        = connect(_db, &Database::ready, this, &Wendra::onSearchReady, Qt::SingleShotConnection);
    _searchText = text.isEmpty() ? QString::fromLatin1(DEFAULT_SEARCH) : text;
    _db->findSearchWords(_searchText, limit);
}

void Wendra::onSearchReady(const SQLiteEvent& event)
{
    disconnect(_searchConnection);
    if (!_wordList)
        return;
    RecordList records = toRecordList(event.rows());
    if (records.isEmpty() && _fallback)
        records = _fallback->rowsFor(_searchText);
    _wordList->showData(records);
    if (_searchPosition) {
        _wordList->moveListTo(*_searchPosition);
        _searchPosition.reset();
    }
}

void Wendra::onWordListWordClick(const RecordPtr& record)
{
    // A part or a suggestion is stored as the plain search row it is.
    if (record && record->contains(QString::fromLatin1(SearchFallback::KIND))) {
        onListClick(makeRecord(SearchFallback::withoutMarks(*record)), true);
        return;
    }
    onListClick(record, true);
}

void Wendra::onListClick(const RecordPtr& record, bool addToHistory)
{
    if (isTweening() || !record)
        return;
    if (!_definitions)
        _definitions
            = _pageContainer->adopt(new DefinitionPage(_width, this, _clock, _device.speaker()));
    if (addToHistory && _userData)
        _userData->addToHistory(*record);
    // The slide puts the page in the container, where it builds its list; it is filled
    // during the slide's still start.
    tweenForward(_definitions);
    fillDefinitions(record);
}

void Wendra::fillDefinitions(const RecordPtr& record)
{
    if (!record)
        return;
    _openRecord = record;
    const QStringList ids
        = record->value(QStringLiteral("word_ids")).toString().split(QLatin1Char(','));
    const DefinitionPage::Entries entries = _db ? _db->findWords(ids) : DefinitionPage::Entries();
    _definitions->displayTitle(record->value(QStringLiteral("value")).toString());
    _definitions->showDefinitionData(
        entries, record, _userData ? _userData->hasBookmark(*record) : false);
}

void Wendra::onHistoryClick()
{
    if (!_historyController)
        return;
    _historyController->createPage();
    // The slide puts the page on the stage, where it builds its list, before it is filled.
    if (tweenForward(_historyController->page()))
        _historyController->showData();
}

void Wendra::onBookmarksClick()
{
    if (!_bookmarksController)
        return;
    _bookmarksController->createPage();
    if (tweenForward(_bookmarksController->page()))
        _bookmarksController->refresh();
}

void Wendra::onExportClick()
{
    if (!_exportController)
        return;
    _exportController->createPage();
    if (tweenForward(_exportController->page()))
        _exportController->refresh();
}

void Wendra::onAboutClick()
{
    if (!_about)
        _about = _pageContainer->adopt(new AboutPage(_width, this, _clock, _device.urlOpener()));
    tweenForward(_about);
}

void Wendra::onBackButtonClick()
{
    goBack();
}

void Wendra::onAddBookmark(const RecordPtr& record)
{
    const bool ok = record && _userData && _userData->addToBookmarks(*record);
    if (_definitions)
        _definitions->refresh(ok);
    if (ok)
        ToastMessanger::bookmarkAdded();
    else
        ToastMessanger::bookmarkAddError();
}

void Wendra::onRemoveBookmark(const RecordPtr& record)
{
    const bool ok = record && _userData && _userData->removeFromBookmarks(*record);
    if (_definitions)
        _definitions->refresh(!ok);
    if (ok)
        ToastMessanger::bookmarkRemoved();
    else
        ToastMessanger::bookmarkRemoveError();
}

void Wendra::share(const QString& word, const QString& text)
{
    _share.shareWord(word, text);
}

void Wendra::copyWordToClipboard(const QString& text)
{
    _device.clipboard().setText(text);
    ToastMessanger::wordCopied();
}

void Wendra::copyTranslationToClipboard(const QString& text)
{
    _device.clipboard().setText(text);
    ToastMessanger::translationCopied();
}

void Wendra::copyEntryToClipboard(const QString& text)
{
    _device.clipboard().setText(text);
    ToastMessanger::entryCopied();
}

void Wendra::copyAllEntriesToClipboard(const QString& text)
{
    _device.clipboard().setText(text);
    ToastMessanger::entriesCopied();
}

bool Wendra::tweenForward(DisplayContainer* page, qint64 delayMs)
{
    return _pageContainer->tweenForward(page, delayMs);
}

bool Wendra::tweenBack(DisplayContainer* page)
{
    if (!_pageContainer->tweenBack(page))
        return false;
    // What was done on the entry page (a bookmark removed) shows on the list it came from.
    for (ListPageController* list :
        { static_cast<ListPageController*>(_historyController.data()),
            static_cast<ListPageController*>(_bookmarksController.data()) }) {
        if (list && list->page() == page)
            list->refreshData();
    }
    return true;
}

void Wendra::goBack()
{
    if (isTweening())
        return;
    DisplayContainer* current = currentPage();
    if (!current) {
        // Nothing to go back to: during the splash Back waits; after a failed
        // start-up it is the way out.
        if (_failed)
            _device.window().exit();
        return;
    }
    if (current == _wordList) {
        minimizeOrExit();
        return;
    }
    DisplayContainer* previous = prevPage();
    tweenBack(previous ? previous : _wordList.data());
}

void Wendra::minimizeOrExit()
{
    WindowControl& window = _device.window();
    if (window.canMinimize())
        window.minimize();
    else
        window.exit();
}

void Wendra::onTransitionStarted(DisplayContainer* page)
{
    if (page && page == _wordList)
        _wordList->deactivate();
}

void Wendra::onTransitionEnded(DisplayContainer* page)
{
    if (page && page == _wordList)
        _wordList->activate();
    emit pageShown(page);
}

DisplayContainer* Wendra::currentPage() const
{
    return _pageContainer ? _pageContainer->currentPage() : nullptr;
}

DisplayContainer* Wendra::prevPage() const
{
    return _pageContainer ? _pageContainer->prevPage() : nullptr;
}

WordListPage* Wendra::TEST_wordList() const
{
    return _wordList;
}

DefinitionPage* Wendra::TEST_definitions() const
{
    return _definitions;
}

AboutPage* Wendra::TEST_about() const
{
    return _about;
}

Database* Wendra::database() const
{
    return _db;
}

UserData* Wendra::TEST_userData() const
{
    return _userData;
}

HistoryController* Wendra::TEST_historyController() const
{
    return _historyController;
}

BookmarksController* Wendra::TEST_bookmarksController() const
{
    return _bookmarksController;
}

ExportController* Wendra::TEST_exportController() const
{
    return _exportController;
}

void Wendra::lookUp(const QString& word)
{
    if (!_pageContainer || !currentPage())
        return;
    if (isTweening() || currentPage() != _wordList) {
        connect(
            _pageContainer, &PageContainer::transitionEnded, this, [this, word] { lookUp(word); },
            Qt::SingleShotConnection);
        if (!isTweening())
            tweenBack(_wordList);
        return;
    }
    _wordList->typeText(word);
    if (word.isEmpty())
        return;
    for (const char* lang : { "sv", "en" }) {
        const Record row = _db->findSearchWord(word, QString::fromLatin1(lang));
        if (row.isEmpty())
            continue;
        onWordListWordClick(makeRecord(row));
        return;
    }
}
