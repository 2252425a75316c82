#include "control/Wendra.h"

#include "data/Database.h"
#include "data/SearchFallback.h"
#include "data/UserData.h"
#include "general/mobile/NativeInput.h"
#include "platform/ScrollList.h"
#include "ui/control/AppFixture.h"
#include "view/element/component/OptionsMenu.h"
#include "view/element/list/DefinitionList.h"
#include "view/element/list/WordList.h"
#include "view/pages/AboutPage.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/WordFormatter.h"
#include "view/pages/WordListPage.h"

#include <QJsonArray>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Key = Stage::HardwareKey;

class FakePage : public DisplayContainer {
public:
    explicit FakePage(QObject* owner) { setParent(owner); }
};

QStringList sortedCaseless(QStringList values)
{
    std::sort(values.begin(), values.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return values;
}

class WendraTest : public ::testing::Test {
protected:
    void makeWendra()
    {
        app.database();
        wendra = std::make_unique<Wendra>(app.stage.get(), app.locations, app.device);
    }

    // Start-up as the app runs it, with the search page live (it turns live 600 ms
    // after it was built).
    void startUp(
        const QMap<QString, QString>& wordIds = {}, const QMap<qint64, QByteArray>& entries = {})
    {
        app.writeDictionary(wordIds, entries);
        makeWendra();
        wendra->init();
        wendra->start();
        app.device.manualClock.advance(700);
    }

    QStringList shownValues() const
    {
        QStringList values;
        for (const RecordPtr& record : shownRecords())
            values << record->value(QStringLiteral("value")).toString();
        return values;
    }

    RecordList shownRecords() const
    {
        const ScrollList* list = wendra->TEST_wordList()->list()->list();
        return list ? list->data() : RecordList();
    }

    // The search row of `value`, as the search page shows it.
    RecordPtr searchRow(const QString& value)
    {
        wendra->requestSearchWords(value, 30);
        for (const RecordPtr& record : shownRecords()) {
            if (record->value(QStringLiteral("value")).toString() == value)
                return record;
        }
        return {};
    }

    QStringList entryRows() const
    {
        QStringList texts;
        for (const RecordPtr& row : wendra->TEST_definitions()->TEST_list()->list()->data())
            texts << row->value(QStringLiteral("word")).toString();
        return texts;
    }

    bool searchFieldIsLive() const { return !wendra->TEST_wordList()->input()->isCached(); }

    void advance(qint64 ms) { app.device.manualClock.advance(ms); }

    AppFixture app;
    QObject pageOwner; // fake pages go before the stage
    std::unique_ptr<Wendra> wendra;
    FakePage* list = new FakePage(&pageOwner);
    FakePage* entry = new FakePage(&pageOwner);
};

TEST_F(WendraTest, StartUpOpensTheDictionaryThenTheUserStoreThenCompletes)
{
    app.writeDictionary();
    makeWendra();
    EXPECT_EQ(wendra->pageContainer()->scene(), app.stage.get());
    ASSERT_NE(wendra->TEST_wordList(), nullptr);
    EXPECT_EQ(wendra->TEST_wordList()->scene(), nullptr) << "built, not shown";
    EXPECT_EQ(wendra->TEST_currentPage(), nullptr);

    bool storeBeforeDictionary = true;
    QObject::connect(app.database(), &Database::opened,
        [&] { storeBeforeDictionary = wendra->TEST_userData() != nullptr; });
    QSignalSpy completed(wendra.get(), &Wendra::completed);
    QSignalSpy failed(wendra.get(), &Wendra::failed);
    wendra->init();

    EXPECT_FALSE(storeBeforeDictionary);
    EXPECT_EQ(wendra->database(), app.database());
    ASSERT_NE(wendra->TEST_userData(), nullptr);
    EXPECT_FALSE(wendra->TEST_userData()->isInMemory());
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(app.device.toasts.isEmpty());
    EXPECT_EQ(wendra->TEST_currentPage(), nullptr) << "nothing is shown before start()";

    wendra->start();
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    EXPECT_EQ(wendra->TEST_wordList()->scene(), app.stage.get());
    EXPECT_EQ(sortedCaseless(shownValues()),
        sortedCaseless(AppFixture::headwordsStartingWith(QStringLiteral("a"))));
}

TEST_F(WendraTest, AnUnusableUserStoreShowsTheLongToastAndSearchStillWorks)
{
    app.blockUserStore();
    app.writeDictionary();
    makeWendra();
    QSignalSpy completed(wendra.get(), &Wendra::completed);
    bool storeOpenAtCompletion = false;
    QObject::connect(wendra.get(), &Wendra::completed, [&] {
        storeOpenAtCompletion
            = wendra->TEST_userData()->isOpen() && wendra->TEST_userData()->isInMemory();
    });
    wendra->init();

    EXPECT_TRUE(storeOpenAtCompletion) << "start-up completed before the store existed";
    ASSERT_EQ(app.device.toasts.size(), 1);
    EXPECT_EQ(app.device.toasts[0].text, QStringLiteral("Unable to access SDCard."));
    EXPECT_FALSE(app.device.toasts[0].isShort);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_TRUE(wendra->TEST_userData()->isInMemory());

    wendra->start();
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    wendra->requestSearchWords(QStringLiteral("hu"), 30);
    EXPECT_EQ(sortedCaseless(shownValues()),
        sortedCaseless(AppFixture::headwordsStartingWith(QStringLiteral("hu"))));
}

TEST_F(WendraTest, TheDictionaryComesFromTheGivenInstallationDirectory)
{
    app.writeDictionary();
    // No instance made beforehand: Wendra's own getInstance must make it over its locations.
    wendra = std::make_unique<Wendra>(app.stage.get(), app.locations, app.device);
    QSignalSpy completed(wendra.get(), &Wendra::completed);
    wendra->init();
    app.db.reset(wendra->database()); // goes with the fixture, not into the next test

    ASSERT_NE(app.db, nullptr);
    EXPECT_EQ(app.db->databasePath(), QDir(app.install.path()).filePath(Database::DATABASE));
    ASSERT_EQ(completed.count(), 1);
    wendra->start();
    EXPECT_EQ(sortedCaseless(shownValues()),
        sortedCaseless(AppFixture::headwordsStartingWith(QStringLiteral("a"))));
}

TEST_F(WendraTest, AMissingDictionaryStopsStartUpWithAMessageAndBackLeaves)
{
    makeWendra();
    QSignalSpy completed(wendra.get(), &Wendra::completed);
    QSignalSpy failed(wendra.get(), &Wendra::failed);
    wendra->init();

    EXPECT_EQ(completed.count(), 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(Wendra::DICTIONARY_ERROR));
    EXPECT_EQ(wendra->TEST_userData(), nullptr);
    EXPECT_FALSE(QFile::exists(QDir(app.install.path()).filePath(Database::DATABASE)))
        << "the dictionary is never created";

    EXPECT_TRUE(app.stage->dispatchKeyDown(Key::Back));
    EXPECT_EQ(app.device.exitCalls, 1);
    EXPECT_EQ(app.device.minimizeCalls, 0);
}

TEST_F(WendraTest, SearchesHandTheMatchingRowsToTheSearchPage)
{
    startUp();
    struct Case {
        const char* text;
        int limit;
        QStringList expected;
    };
    const QList<Case> cases {
        { "", 30, AppFixture::headwordsStartingWith("a") },
        { "hu", 30, AppFixture::headwordsStartingWith("hu") },
        { "Hu", 30, AppFixture::headwordsStartingWith("hu") },
        { "q", 30, {} },
        { "a", 2, sortedCaseless(AppFixture::headwordsStartingWith("a")).mid(0, 2) },
    };
    for (const Case& c : cases) {
        wendra->requestSearchWords(QString::fromUtf8(c.text), c.limit);
        EXPECT_EQ(sortedCaseless(shownValues()), sortedCaseless(c.expected))
            << "text '" << c.text << "' limit " << c.limit;
    }
}

// Nothing begins with a compound of two headwords or with a typo: the page lists the
// parts, or the words one edit away, and a tapped one is stored as its plain row.
TEST_F(WendraTest, ATextThatFindsNoRowListsItsPartsOrTheWordsMeant)
{
    startUp({}, AppFixture::headwordEntries());
    wendra->requestSearchWords(QStringLiteral("hundhus"), 30);
    EXPECT_EQ(shownValues(), (QStringList { "hund", "hus" }));
    wendra->requestSearchWords(QStringLiteral("zebar"), 30);
    EXPECT_EQ(shownValues(), QStringList { "zebra" });
    // Texts that find rows keep their rows alone.
    wendra->requestSearchWords(QStringLiteral("hus"), 30);
    EXPECT_EQ(shownValues(), QStringList { "hus" });

    wendra->requestSearchWords(QStringLiteral("hundhus"), 30);
    const RecordPtr part = shownRecords().value(1);
    ASSERT_TRUE(part);
    wendra->onWordListWordClick(part);
    advance(400);
    EXPECT_EQ(wendra->TEST_definitions()->wordTitle(), QStringLiteral("hus"));
    const RecordPtr stored = wendra->TEST_userData()->getHistory(1).value(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("value").toString(), QStringLiteral("hus"));
    EXPECT_FALSE(stored->contains(SearchFallback::KIND));
    EXPECT_FALSE(stored->contains(SearchFallback::PARTS));
}

TEST(WendraWidth, WindowsKeepsWideScreensTo480)
{
    struct Case {
        const char* os;
        int screenWidth;
        qreal expected;
    };
    const Case cases[]
        = { { "Windows 10", 1024, 480 }, { "windows", 801, 480 }, { "Windows 10", 800, 800 },
              { "WINDOWS", 480, 480 }, { "linux", 1024, 1024 }, { "android", 1080, 1080 } };
    for (const Case& c : cases) {
        AppFixture app(QString::fromLatin1(c.os), c.screenWidth);
        app.database();
        Wendra wendra(app.stage.get(), app.locations, app.device);
        EXPECT_EQ(wendra.width(), c.expected) << c.os << " " << c.screenWidth;
    }
}

TEST_F(WendraTest, BackAndEndOnTheSearchPageMinimiseWherePossibleElseExit)
{
    startUp();
    EXPECT_TRUE(app.stage->dispatchKeyDown(Key::Back));
    EXPECT_EQ(app.device.minimizeCalls, 1);
    EXPECT_EQ(app.device.exitCalls, 0);

    app.device.windowCanMinimize = false;
    EXPECT_TRUE(app.stage->dispatchKeyDown(Key::End));
    wendra->onBackButtonClick();
    EXPECT_EQ(app.device.minimizeCalls, 1);
    EXPECT_EQ(app.device.exitCalls, 2);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
}

TEST_F(WendraTest, BackReturnsToThePageTheLastForwardMoveLeftThenToTheSearchPage)
{
    startUp();
    ASSERT_TRUE(searchFieldIsLive());

    ASSERT_TRUE(wendra->tweenForward(list));
    EXPECT_FALSE(searchFieldIsLive()) << "an image stands in for the field while it slides";
    advance(400);
    EXPECT_EQ(wendra->TEST_currentPage(), list);
    EXPECT_EQ(wendra->TEST_prevPage(), wendra->TEST_wordList());
    ASSERT_TRUE(wendra->tweenForward(entry));
    advance(400);
    EXPECT_EQ(wendra->TEST_prevPage(), list);

    EXPECT_TRUE(app.stage->dispatchKeyDown(Key::Back));
    advance(200);
    EXPECT_EQ(wendra->TEST_currentPage(), list);
    EXPECT_EQ(wendra->TEST_prevPage(), nullptr);
    EXPECT_FALSE(searchFieldIsLive());

    wendra->onBackButtonClick();
    advance(200);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    EXPECT_TRUE(searchFieldIsLive());
    EXPECT_EQ(app.device.minimizeCalls + app.device.exitCalls, 0);
}

TEST_F(WendraTest, LeavingTheSearchPageBeforeItsFieldTurnsLiveKeepsTheFieldFrozen)
{
    app.writeDictionary();
    makeWendra();
    wendra->init();
    wendra->start();
    advance(WordListPage::ACTIVATE_DELAY_MS / 2);
    ASSERT_TRUE(wendra->tweenForward(list));
    advance(WordListPage::ACTIVATE_DELAY_MS);
    ASSERT_EQ(wendra->TEST_currentPage(), list);
    EXPECT_FALSE(searchFieldIsLive()) << "a live field would stand over the page now shown";

    wendra->goBack();
    advance(400);
    EXPECT_TRUE(searchFieldIsLive());
}

TEST_F(WendraTest, ATapAndABackDuringATransitionAreIgnoredAndBackIsStillConsumed)
{
    startUp();
    const RecordPtr word = shownRecords().value(0);
    ASSERT_TRUE(word);

    wendra->tweenForward(list);
    advance(100); // in the still part of the transition
    wendra->onWordListWordClick(word);
    EXPECT_TRUE(app.stage->dispatchKeyDown(Key::Back));
    EXPECT_FALSE(wendra->tweenForward(entry));
    advance(250); // moving
    EXPECT_TRUE(app.stage->dispatchKeyDown(Key::End));
    advance(100);

    EXPECT_EQ(wendra->TEST_currentPage(), list);
    EXPECT_EQ(wendra->TEST_prevPage(), wendra->TEST_wordList());
    EXPECT_EQ(wendra->TEST_userData()->historyLength(), 0);
    EXPECT_EQ(app.device.minimizeCalls + app.device.exitCalls, 0);

    wendra->goBack();
    advance(200);
    wendra->onWordListWordClick(word);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    ASSERT_EQ(wendra->TEST_userData()->historyLength(), 1);
    EXPECT_EQ(
        wendra->TEST_userData()->getHistory(1).value(0)->value("value"), word->value("value"));

    // A second tap while the entry page slides in is ignored like the first.
    advance(100);
    wendra->onWordListWordClick(searchRow(QStringLiteral("hus")));
    EXPECT_EQ(wendra->TEST_userData()->historyLength(), 1);
    advance(300);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
}

QJsonObject entryOf(const QString& lang, const QString& value, const QString& translation)
{
    return { { "word", QJsonObject { { "lang", lang }, { "value", value } } },
        { "translation", QJsonArray { QJsonObject { { "value", translation } } } } };
}

TEST_F(WendraTest, AWordFromTheSearchPageIsRecordedThenSlidesInThenFillsItsPage)
{
    const QJsonObject dog = entryOf("sv", "hund", "dog");
    const QJsonObject hound = entryOf("sv", "hund", "hound");
    // Between the two good entries: a missing id, bytes that do not inflate, an
    // inflating stream that is not JSON, and a number that names nothing.
    startUp({ { "hund", "201,299,202,204,x,203" } },
        { { 201, AppFixture::zlib(dog) }, { 202, "not a zlib stream" },
            { 203, AppFixture::zlib(hound) }, { 204, qCompress("{not json").mid(4) } });
    const RecordPtr word = searchRow(QStringLiteral("hund"));
    ASSERT_TRUE(word);

    int historyAtSlide = -1;
    QString titleAtSlide = QStringLiteral("unset");
    QObject::connect(wendra->pageContainer(), &PageContainer::transitionStarted, [&] {
        historyAtSlide = wendra->TEST_userData()->historyLength();
        titleAtSlide
            = wendra->TEST_definitions() ? wendra->TEST_definitions()->wordTitle() : QString();
    });
    wendra->onWordListWordClick(word);
    EXPECT_EQ(historyAtSlide, 1) << "recorded before anything is shown";
    EXPECT_EQ(titleAtSlide, QString()) << "the slide starts before the page is filled";

    DefinitionPage* page = wendra->TEST_definitions();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(wendra->isTweening());
    EXPECT_EQ(page->titleText(), QStringLiteral("hund"));
    EXPECT_EQ(
        entryRows(), (QStringList { WordFormatter::format(dog), WordFormatter::format(hound) }))
        << "entries that are missing or do not decode give no row";
    EXPECT_EQ(page->allEntriesText(),
        QStringLiteral("[sv] hund , [en] dog\n\r\n[sv] hund , [en] hound\n\r\n"));
    EXPECT_EQ(page->TEST_displayedMenu(), page->TEST_menuAdd());
    advance(400);
    EXPECT_EQ(wendra->TEST_currentPage(), page);
    EXPECT_EQ(
        wendra->TEST_userData()->getHistory(1).value(0)->value("value"), QStringLiteral("hund"));

    // From a list page: the page is filled, the history left alone.
    wendra->goBack();
    advance(200);
    wendra->TEST_userData()->addToBookmarks(*word);
    wendra->onListClick(word);
    EXPECT_EQ(wendra->TEST_userData()->historyLength(), 1);
    EXPECT_EQ(wendra->TEST_definitions(), page) << "made once and kept";
    EXPECT_EQ(page->TEST_displayedMenu(), page->TEST_menuRemove());
}

TEST(WendraBookmarks, TheEntryMenuFollowsTheStoresAnswerWithItsToast)
{
    struct Case {
        bool storeWorks;
        bool add;
        bool menuOffersRemoveAfter;
        const char* toast;
    };
    const Case cases[] = {
        { true, true, true, "Bookmark added." },
        { true, false, false, "Bookmark removed." },
        { false, true, false, "Unable to add bookmark.<br/>SDCard unavailable." },
        { false, false, true, "Unable to remove bookmark.<br/>SDCard unavailable." },
    };
    for (const Case& c : cases) {
        AppFixture fresh;
        if (!c.storeWorks)
            fresh.blockUserStore();
        fresh.writeDictionary();
        fresh.database();
        Wendra shell(fresh.stage.get(), fresh.locations, fresh.device);
        shell.init();
        shell.start();
        const RecordPtr word = makeRecord(
            { { "id", 5 }, { "word_ids", "105" }, { "value", "hund" }, { "lang", "sv" } });
        if (!c.add)
            shell.TEST_userData()->addToBookmarks(*word);
        shell.onListClick(word);
        DefinitionPage* page = shell.TEST_definitions();
        ASSERT_NE(page, nullptr);
        // The menu that offers the change.
        page->refresh(!c.add);
        fresh.device.toasts.clear();

        if (c.add)
            shell.onAddBookmark(word);
        else
            shell.onRemoveBookmark(word);
        EXPECT_EQ(page->TEST_displayedMenu(),
            c.menuOffersRemoveAfter ? page->TEST_menuRemove() : page->TEST_menuAdd())
            << c.toast;
        EXPECT_EQ(shell.TEST_userData()->hasBookmark(*word), c.storeWorks && c.add) << c.toast;
        ASSERT_EQ(fresh.device.toasts.size(), 1) << c.toast;
        EXPECT_EQ(fresh.device.toasts[0].text, QString::fromLatin1(c.toast));
    }
}

TEST_F(WendraTest, CopiesReplaceTheClipboardWithTheirOwnToast)
{
    startUp();
    struct Case {
        void (Wendra::*copy)(const QString&);
        const char* toast;
    };
    const Case cases[] = {
        { &Wendra::copyWordToClipboard, "Word copied to clipboard." },
        { &Wendra::copyTranslationToClipboard, "Translation copied to clipboard." },
        { &Wendra::copyEntryToClipboard, "Word entry copied to clipboard." },
        { &Wendra::copyAllEntriesToClipboard, "All word entries copied to clipboard." },
    };
    for (const Case& c : cases) {
        app.device.toasts.clear();
        const QString text = QStringLiteral("text for ") + QString::fromLatin1(c.toast);
        (wendra.get()->*c.copy)(text);
        EXPECT_EQ(app.device.clipboard().text(), text);
        ASSERT_EQ(app.device.toasts.size(), 1) << c.toast;
        EXPECT_EQ(app.device.toasts[0].text, QString::fromLatin1(c.toast));
        EXPECT_TRUE(app.device.toasts[0].isShort);
    }

    wendra->share(QStringLiteral("hund"), QStringLiteral("hund: dog"));
    ASSERT_EQ(app.device.shares.size(), 1);
    EXPECT_EQ(app.device.shares[0].subject, QStringLiteral("Brimsel Wendra word: hund"));
    EXPECT_EQ(app.device.shares[0].body, QStringLiteral("hund: dog"));
}

// The pages Wendra makes reach the phone it was given: the entry page readies that
// phone's voice for the word it shows, the About page opens links with its handler.
TEST_F(WendraTest, ThePagesItMakesUseTheServicesOfItsDevice)
{
    startUp();
    wendra->onWordListWordClick(searchRow(QStringLiteral("hund")));
    advance(400);
    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
    EXPECT_EQ(app.device.prepared, QStringList { QStringLiteral("sv") });

    wendra->onBackButtonClick();
    advance(200);
    wendra->onAboutClick();
    advance(400);
    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_about());
    emit wendra->TEST_about()->textField()->linkActivated(QStringLiteral("https://example.org/"));
    EXPECT_EQ(app.device.openedUrls, QList<QUrl> { QUrl(QStringLiteral("https://example.org/")) });
}

TEST_F(WendraTest, AboutIsMadeOnTheFirstCallSlidesInAndIsKeptForTheNext)
{
    startUp();
    EXPECT_EQ(wendra->TEST_about(), nullptr);

    wendra->onAboutClick();
    AboutPage* about = wendra->TEST_about();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(wendra->isTweening());
    advance(399);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    advance(1);
    EXPECT_EQ(wendra->TEST_currentPage(), about);
    EXPECT_EQ(about->titleText(), QStringLiteral("About"));
    EXPECT_FALSE(searchFieldIsLive());

    wendra->onBackButtonClick();
    advance(200);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    EXPECT_TRUE(searchFieldIsLive());

    wendra->onAboutClick();
    advance(400);
    EXPECT_EQ(wendra->TEST_about(), about) << "the page is kept, not made again";
    EXPECT_EQ(wendra->TEST_currentPage(), about);
}

} // namespace

// A store file that cannot be used, for whatever reason, never keeps the app from its
// dictionary: it starts, says so once, keeps what it must in memory, and leaves the
// file exactly as it found it for the user to recover.
class WendraDamagedStoreTest : public WendraTest,
                               public ::testing::WithParamInterface<const char*> { };

TEST_P(WendraDamagedStoreTest, TheAppStartsInMemoryAndLeavesTheFileAlone)
{
    const QString kind = GetParam();
    const QString path = QDir(app.documents.path()).filePath("BrimselWendra/data");
    ASSERT_TRUE(QDir(app.documents.path()).mkpath(kind == "a directory" ? path : "BrimselWendra"));
    QByteArray content;
    if (kind == "a damaged store") {
        {
            UserData store(app.locations);
            store.open();
            for (int id = 1; id <= 30; ++id)
                store.addToHistory({ { "id", id }, { "value", QString::number(id) } });
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
        // The header and schema stand; the history's pages are overwritten.
        content.replace(4096, content.size() - 4096, QByteArray(content.size() - 4096, '\x5a'));
    } else if (kind == "garbage") {
        content = QByteArray("\x01\xfe garbage \x00\x7f", 14).repeated(5000);
    }
    if (kind != "a directory") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    const QJsonObject dog = entryOf("sv", "hund", "dog");
    startUp({ { "hund", "201" } }, { { 201, AppFixture::zlib(dog) } });
    ASSERT_EQ(app.device.toasts.size(), 1);
    EXPECT_EQ(app.device.toasts[0].text, QStringLiteral("Unable to access SDCard."));
    ASSERT_TRUE(wendra->TEST_userData()->isInMemory());
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());

    const RecordPtr word = searchRow(QStringLiteral("hund"));
    ASSERT_TRUE(word);
    wendra->onWordListWordClick(word);
    advance(400);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
    EXPECT_EQ(entryRows(), QStringList { WordFormatter::format(dog) });
    wendra->TEST_userData()->saveExport("https://example.org/e/1", 1);
    EXPECT_EQ(wendra->TEST_userData()->getExport(1).size(), 1) << "export links live in memory";

    wendra.reset();
    if (kind == "a directory") {
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_TRUE(QDir(path).isEmpty());
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == content) << "the damaged file was changed";
    EXPECT_FALSE(QFile::exists(path + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Files, WendraDamagedStoreTest,
    ::testing::Values("garbage", "a directory", "a damaged store"),
    [](const auto& info) { return QString::fromLatin1(info.param).remove(' ').toStdString(); });
