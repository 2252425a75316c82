#include "view/pages/WordListPage.h"

#include "data/SearchFallback.h"
#include "general/mobile/NativeInput.h"
#include "platform/NativeTextField.h"
#include "platform/RowLayout.h"
#include "ui/support/OpaqueBounds.h"
#include "ui/support/UiStage.h"
#include "view/element/buttons/Logo.h"
#include "view/element/buttons/RemoveButton.h"
#include "view/element/list/WordList.h"
#include "view/element/menu/MenuItem.h"
#include "view/element/menu/verticalMenu/VerticalMenu.h"
#include "view/pages/SearchController.h"

#include <QGraphicsPixmapItem>
#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records what the page asks of the application, and whether the menu was still
// open at each menu call.
class FakeSearchController : public SearchController {
public:
    void requestSearchWords(const QString& text, int limit) override
    {
        searches << text;
        limits << limit;
    }
    void onWordListWordClick(const RecordPtr& record) override { opened << record; }
    void onHistoryClick() override { menuCall("history"); }
    void onBookmarksClick() override { menuCall("bookmarks"); }
    void onExportClick() override { menuCall("export"); }
    void onAboutClick() override { menuCall("about"); }

    WordListPage* page = nullptr;
    QStringList searches;
    QList<int> limits;
    RecordList opened;
    QStringList menuCalls;
    QList<bool> menuShownAtCall;

private:
    void menuCall(const QString& name)
    {
        menuCalls << name;
        menuShownAtCall << page->menu()->isShown();
    }
};

RecordPtr searchWord(int id, const QString& value, const QString& lang = "sv")
{
    return makeRecord({ { "id", id }, { "word_ids", QString::number(100 + id) }, { "value", value },
        { "lang", lang } });
}

class WordListPageTest : public ::testing::Test {
protected:
    explicit WordListPageTest(qreal dpi = 160, int width = 480, int height = 800)
        : ui(width, height, dpi)
    {
        ui.add(container);
        page = new WordListPage(width, nullptr, &controller, ui.clock());
        controller.page = page;
        page->setParentItem(container);
        ui.view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ui.view));
    }

    void goLive() { ui.advance(WordListPage::ACTIVATE_DELAY_MS); }
    ScrollList* rows() const { return page->list()->list(); }
    // What a row's headword slot shows, and whether as rich text.
    QString shownHeadword(int row) const { return rows()->rows().shownText(row, HEADWORD_SLOT); }
    bool headwordIsRich(int row) const { return rows()->rows().isRich(row, HEADWORD_SLOT); }
    static constexpr int HEADWORD_SLOT = 1;
    QPointF rowCentre(int index) const { return rows()->rowStageBox(index).center(); }
    QPointF logoCentre() const { return page->logo()->stageBounds().center(); }
    QPointF menuItemCentre(int index) const
    {
        return page->menu()->item(index).btn()->stageBounds().center();
    }
    void openMenu()
    {
        ui.tap(logoCentre());
        ui.advance(200); // the fade-in
    }
    // A real click into the native field at a stage point; the drawing beneath never
    // sees it.
    void clickField(const QPointF& p)
    {
        QLineEdit* edit = page->input()->field()->widget();
        QTest::mouseClick(
            edit, Qt::LeftButton, {}, edit->mapFrom(ui.view.viewport(), ui.toView(p)));
    }
    QPointF fieldPoint() const { return page->input()->field()->viewport().center(); }
    // Keys as the keyboard sends them: to whatever has the focus.
    static void typeIntoFocus(const QString& text) { QTest::keyClicks(nullptr, text); }
    void type(const QString& text)
    {
        QLineEdit* edit = page->input()->field()->widget();
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(edit, text);
        ui.advance(NativeInput::CHANGE_PACE_MS);
    }

    UiStage ui;
    DisplayContainer* container = new DisplayContainer;
    FakeSearchController controller;
    WordListPage* page = nullptr;
};

class WordListPageAt72DpiTest : public WordListPageTest {
protected:
    WordListPageAt72DpiTest()
        : WordListPageTest(72)
    { }
};

class WordListPageAt480DpiTest : public WordListPageTest {
protected:
    WordListPageAt480DpiTest()
        : WordListPageTest(480, 1440, 2400)
    { }
};

} // namespace

TEST_F(WordListPageTest, StartsWithPlaceholderRowsAndAnImageOfTheField)
{
    ASSERT_NE(rows(), nullptr);
    ASSERT_EQ(rows()->data().size(), 30);
    for (const RecordPtr& row : rows()->data()) {
        EXPECT_EQ(row->value("value").toString(), "<b>a</b> ");
        EXPECT_EQ(row->value("lang").toString(), " ");
    }
    // A space and the letter a in bold, then a space.
    EXPECT_EQ(shownHeadword(0), " a ");
    EXPECT_TRUE(headwordIsRich(0));
    EXPECT_GT(page->list()->rowHeight(), 0);
    EXPECT_TRUE(page->input()->isCached());
    EXPECT_NE(page->input()->cacheImage(), nullptr);
    EXPECT_EQ(page->input()->cacheImage()->parentItem(), page);
    EXPECT_FALSE(page->input()->field()->isVisible());
    EXPECT_FALSE(page->removeButton()->isVisible());
    EXPECT_FALSE(page->menu()->isVisible());
    EXPECT_FALSE(page->menu()->isShown());

    ui.advance(599);
    EXPECT_TRUE(page->input()->isCached());
    ui.advance(1);
    EXPECT_FALSE(page->input()->isCached());
    EXPECT_EQ(page->input()->cacheImage(), nullptr);
    EXPECT_TRUE(page->input()->field()->isVisible());
    EXPECT_TRUE(controller.searches.isEmpty());
}

TEST_F(WordListPageTest, LaysOutTheBarFromTheBarHeight)
{
    // h = 64, m = 8
    const InputAttributes& a = page->input()->attributes();
    EXPECT_DOUBLE_EQ(a.width(), 480 - 64 - 16);
    EXPECT_DOUBLE_EQ(a.height(), 0.8 * 64);
    EXPECT_DOUBLE_EQ(a.textWidth(), 400 - 0.7 * 64);
    EXPECT_DOUBLE_EQ(a.x(), 8);
    EXPECT_DOUBLE_EQ(a.y(), (64 - 0.8 * 64) / 3);
    EXPECT_DOUBLE_EQ(a.marginX(), 8);
    EXPECT_DOUBLE_EQ(a.fontSize(), 0.112 * 160);
    EXPECT_EQ(a.fontColor(), 0x323232u);
    EXPECT_DOUBLE_EQ(a.underlineHeight(), 4);
    EXPECT_DOUBLE_EQ(a.underlineMarginY(), 0.05 * 0.5 * 160);

    EXPECT_DOUBLE_EQ(page->removeButton()->x(), 8 + 400 - 0.7 * 64);
    EXPECT_DOUBLE_EQ(
        page->removeButton()->y(), (64 - 0.8 * 64) / 3 + 0.8 * 64 - 0.6 * 64 - 0.15 * 8);
    EXPECT_DOUBLE_EQ(page->removeButton()->button()->nominalWidth(), 0.7 * 64);
    EXPECT_DOUBLE_EQ(page->removeButton()->button()->nominalHeight(), 0.6 * 64);
    EXPECT_DOUBLE_EQ(page->removeButton()->crossSide(), 0.2 * 64 - 1);

    EXPECT_EQ(page->logo()->pos(), QPointF(480 - 64, 0));
    EXPECT_DOUBLE_EQ(page->logo()->side(), 64);
    auto* picture = dynamic_cast<QGraphicsPixmapItem*>(page->logo()->content());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_LE(picture->pixmap().height(), 64);
    VerticalMenu* menu = page->menu();
    EXPECT_EQ(menu->pos(), QPointF(480 - menu->menuWidth() - 10, 65));
    EXPECT_DOUBLE_EQ(menu->menuHeight(), 4 * page->list()->rowHeight());
}

TEST_F(WordListPageAt72DpiTest, UnderlineLiftFollowsTheRawDensity)
{
    // The inch counts 72 dpi as 160; the underline lift does not.
    EXPECT_DOUBLE_EQ(page->input()->attributes().underlineMarginY(), 0.05 * 0.5 * 72);
    EXPECT_DOUBLE_EQ(page->input()->attributes().fontSize(), 0.112 * 160);
}

TEST_F(WordListPageAt480DpiTest, LogoFillsItsBarAsAt160Dpi)
{
    // 0.4 inch at 480 dpi: larger than the logo's artwork.
    ASSERT_DOUBLE_EQ(page->logo()->side(), 192);
    EXPECT_EQ(page->logo()->pos(), QPointF(1440 - 192, 0));
    auto* picture = dynamic_cast<QGraphicsPixmapItem*>(page->logo()->content());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(192, 192));
    EXPECT_EQ(picture->scale(), 1);
    // The bubbles span most of the square, as they do at every density.
    const QRect art = opaqueBounds(picture->pixmap().toImage());
    EXPECT_GE(art.width(), 0.75 * 192);
    EXPECT_GE(art.height(), 0.75 * 192);
}

TEST_F(WordListPageTest, TypingAsksForTheTextWithWhiteSpaceRunsCollapsed)
{
    goLive();
    type("a  b");
    EXPECT_EQ(controller.searches, QStringList { "a b" });
    EXPECT_EQ(controller.limits, QList<int> { 30 });
    EXPECT_TRUE(page->removeButton()->isVisible());

    QLineEdit* edit = page->input()->field()->widget();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, " hu");
    ui.advance(NativeInput::CHANGE_PACE_MS);
    EXPECT_EQ(controller.searches, (QStringList { "a b", " hu" }));

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    ui.advance(NativeInput::CHANGE_PACE_MS);
    EXPECT_EQ(controller.searches, (QStringList { "a b", " hu", "" }));
    EXPECT_FALSE(page->removeButton()->isVisible());
}

TEST_F(WordListPageTest, QuotesAndWildcardsAreSentAsTyped)
{
    goLive();
    type("it's 50%_\"x\"");
    EXPECT_EQ(controller.searches, QStringList { "it's 50%_\"x\"" });
}

TEST_F(WordListPageTest, ClearButtonEmptiesTheFieldAndSearchesAgain)
{
    goLive();
    type("hund");
    ASSERT_TRUE(page->removeButton()->isVisible());
    ui.tap(page->removeButton()->stageBounds().center());
    EXPECT_EQ(page->input()->text(), "");
    EXPECT_TRUE(page->input()->field()->hasFocus());
    ui.advance(NativeInput::CHANGE_PACE_MS);
    EXPECT_EQ(controller.searches, (QStringList { "hund", "" }));
    EXPECT_FALSE(page->removeButton()->isVisible());
}

TEST_F(WordListPageTest, ResultsShowMarkedAndComeBackAsStored)
{
    goLive();
    type("hu");
    const RecordList results { searchWord(1, "hund"), searchWord(2, "hus"),
        searchWord(3, "R&B <3", "en") };
    page->showData(results);
    ASSERT_EQ(rows()->data(), results);
    EXPECT_EQ(shownHeadword(0), " hund");
    EXPECT_TRUE(headwordIsRich(0));
    EXPECT_EQ(shownHeadword(2), " R&B <3");
    EXPECT_TRUE(headwordIsRich(2));
    ui.tap(rowCentre(0));
    ui.tap(rowCentre(2));
    ASSERT_EQ(controller.opened.size(), 2);
    EXPECT_EQ(controller.opened[0], results[0]);
    EXPECT_EQ(controller.opened[0]->value("value").toString(), "hund");
    EXPECT_EQ(controller.opened[0]->value("cached_value").toString(), "hund");
    EXPECT_EQ(controller.opened[1]->value("value").toString(), "R&B <3");
}

// Rows that do not begin with the typed text say what they are instead of marking it.
TEST_F(WordListPageTest, PartsAndSuggestionsShowWhatTheyAreAndOpenTheirOwnWord)
{
    goLive();
    type("hundhus");
    RecordList results;
    for (int i = 0; i < 2; ++i) {
        results << searchWord(i + 1, i == 0 ? "hund" : "hus");
        results.last()->insert(SearchFallback::KIND, SearchFallback::KIND_PART);
        results.last()->insert(SearchFallback::PARTS, QStringList { "hund", "hus" });
        results.last()->insert(SearchFallback::PART_INDEX, i);
    }
    results << searchWord(3, "R&B <3", "en");
    results.last()->insert(SearchFallback::KIND, SearchFallback::KIND_SUGGESTION);
    page->showData(results);
    EXPECT_EQ(shownHeadword(0), "hund + hus");
    EXPECT_EQ(shownHeadword(1), "hund + hus");
    EXPECT_EQ(shownHeadword(2), "did you mean R&B <3");
    EXPECT_TRUE(headwordIsRich(2));
    ui.tap(rowCentre(1));
    ui.tap(rowCentre(2));
    ASSERT_EQ(controller.opened.size(), 2);
    EXPECT_EQ(controller.opened[0]->value("value").toString(), "hus");
    EXPECT_EQ(controller.opened[1]->value("value").toString(), "R&B <3");

    // The next ordinary result marks its prefix again.
    page->showData({ searchWord(4, "hundhusen") });
    EXPECT_EQ(shownHeadword(0), " hundhusen");
}

TEST_F(WordListPageTest, RareCharactersShowAsTextNeverAsMarkup)
{
    goLive();
    type("hu");
    const QString smile = QString::fromUtf8("\U0001F600");
    const QString longWord = QString("hu") + QString("x").repeated(24) + smile + "tail";
    const RecordList results { searchWord(1, QString("hu") + QChar(0x01) + "nd"),
        searchWord(2, longWord) };
    page->showData(results);
    EXPECT_EQ(shownHeadword(0), " hund");
    EXPECT_TRUE(headwordIsRich(0));
    EXPECT_EQ(shownHeadword(1), " hu" + QString("x").repeated(24) + smile + "...");
    EXPECT_TRUE(headwordIsRich(1));
    EXPECT_EQ(results[0]->value("value").toString(), QString("hu") + QChar(0x01) + "nd");
    EXPECT_EQ(results[1]->value("value").toString(), longWord);
}

// The rows' texts are made beside the records, so not even an empty headword is
// changed by being shown.
TEST_F(WordListPageTest, AnEmptyHeadwordShowsItsBoldRunAndStaysEmpty)
{
    goLive();
    type("hu");
    const RecordList results { searchWord(1, ""), searchWord(2, "hund") };
    page->showData(results);
    EXPECT_EQ(shownHeadword(0), " ");
    EXPECT_EQ(results[0]->value("value").toString(), "");
    EXPECT_EQ(results[0]->value("cached_value").toString(), "");
}

TEST_F(WordListPageTest, NewResultsStartAtTheTopAndTakeTouchesInTheListThatShowedTheLast)
{
    goLive();
    type("h");
    RecordList many;
    for (int i = 0; i < 30; ++i)
        many << searchWord(i, QStringLiteral("hund%1").arg(i));
    page->showData(many);
    ScrollList* shown = rows();
    shown->setScrollPosition(400);
    ASSERT_GT(shown->scrollPosition(), 0);
    page->list()->setActive(false);

    const RecordList results { searchWord(40, "hus"), searchWord(41, "hut") };
    page->showData(results);
    EXPECT_EQ(rows(), shown); // refilled, not rebuilt
    EXPECT_EQ(rows()->scrollPosition(), 0);
    EXPECT_TRUE(page->list()->isActive());
    EXPECT_EQ(rows()->data(), results);
    EXPECT_EQ(shownHeadword(1), " hut");
    ui.tap(rowCentre(1));
    ASSERT_EQ(controller.opened.size(), 1);
    EXPECT_EQ(controller.opened[0], results[1]);
}

TEST_F(WordListPageTest, NoRecordsShowAnEmptyList)
{
    page->showData({});
    ASSERT_NE(rows(), nullptr);
    EXPECT_TRUE(rows()->data().isEmpty());
}

TEST_F(WordListPageTest, PlaceholderRowsOpenNothing)
{
    goLive();
    ui.tap(rowCentre(0));
    ui.advance(1000);
    EXPECT_TRUE(controller.opened.isEmpty());
}

TEST_F(WordListPageTest, AHoldOnARowOpensItLikeATap)
{
    goLive();
    page->showData({ searchWord(1, "hund") });
    ui.press(rowCentre(0));
    ui.advance(600);
    EXPECT_EQ(controller.opened.size(), 1);
    ui.release(rowCentre(0));
    ui.advance(300);
    EXPECT_EQ(controller.opened.size(), 1);
}

TEST_F(WordListPageTest, OpenMenuSwitchesTheListOffAndTheLogoClosesItOnce)
{
    goLive();
    page->showData({ searchWord(1, "hund") });
    openMenu();
    EXPECT_TRUE(page->menu()->isShown());
    EXPECT_TRUE(page->menu()->isVisible());
    EXPECT_FALSE(page->list()->isActive());
    EXPECT_TRUE(page->hasPressHandler());

    ui.tap(logoCentre());
    ui.advance(200);
    EXPECT_FALSE(page->menu()->isShown());
    EXPECT_FALSE(page->menu()->isVisible());
    EXPECT_TRUE(page->list()->isActive());
    EXPECT_FALSE(page->hasPressHandler());
}

TEST_F(WordListPageTest, APressElsewhereOnlyClosesTheMenu)
{
    goLive();
    page->showData({ searchWord(1, "hund") });
    openMenu();
    ui.tap(rowCentre(0));
    ui.advance(300);
    EXPECT_FALSE(page->menu()->isShown());
    EXPECT_TRUE(controller.opened.isEmpty());
    EXPECT_TRUE(page->list()->isActive());

    // Once closed, the list takes taps again.
    ui.tap(rowCentre(0));
    EXPECT_EQ(controller.opened.size(), 1);
}

TEST_F(WordListPageTest, ATapIntoTheFieldClosesTheMenuWhetherOrNotTheFieldHadTheFocus)
{
    goLive();
    // No hover: the pointer was last seen on the logo, which opened the menu.
    openMenu();
    clickField(fieldPoint());
    EXPECT_FALSE(page->menu()->isShown());
    EXPECT_TRUE(page->input()->field()->hasFocus());
    EXPECT_TRUE(page->list()->isActive());

    openMenu();
    ASSERT_TRUE(page->input()->field()->hasFocus());
    clickField(fieldPoint());
    EXPECT_FALSE(page->menu()->isShown());
    EXPECT_TRUE(page->list()->isActive());
}

TEST_F(WordListPageTest, TheFieldKeepsTheFocusAndItsTextWhileTheLogoOpensTheMenu)
{
    goLive();
    clickField(fieldPoint());
    typeIntoFocus("hu");
    ui.tap(logoCentre());
    ui.advance(200);
    ASSERT_TRUE(page->menu()->isShown());
    typeIntoFocus("n");
    ui.advance(NativeInput::CHANGE_PACE_MS);
    EXPECT_EQ(page->input()->text(), "hun");
    EXPECT_EQ(controller.searches.last(), "hun");
    EXPECT_TRUE(page->input()->isFocusBorderVisible());
    EXPECT_TRUE(page->menu()->isShown());
}

TEST_F(WordListPageTest, MenuItemsCloseTheMenuBeforeTheyAct)
{
    goLive();
    const QStringList labels { "History", "Bookmarks", "Export", "About" };
    const QStringList expected { "history", "bookmarks", "export", "about" };
    ASSERT_EQ(page->menu()->itemCount(), 4);
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page->menu()->item(i).data().label(), labels[i]);
        openMenu();
        ui.tap(menuItemCentre(i));
        ui.advance(200);
        ASSERT_EQ(controller.menuCalls.size(), i + 1);
        EXPECT_EQ(controller.menuCalls.last(), expected[i]);
        EXPECT_FALSE(controller.menuShownAtCall.last()) << expected[i].toStdString();
        EXPECT_FALSE(page->menu()->isShown());
        EXPECT_TRUE(page->list()->isActive());
    }
}

TEST_F(WordListPageTest, ASecondTapDuringTheFadeOutRunsNothing)
{
    goLive();
    page->showData({ searchWord(1, "hund") });
    openMenu();
    ui.tap(menuItemCentre(0));
    ui.advance(AbstractMenu::FADE_MS / 2);
    ASSERT_TRUE(page->menu()->isVisible()) << "still fading out";
    ui.tap(menuItemCentre(1));
    ui.advance(200);
    EXPECT_EQ(controller.menuCalls, QStringList { "history" });
    EXPECT_FALSE(page->menu()->isShown());
    EXPECT_FALSE(page->menu()->isVisible());
    EXPECT_TRUE(page->list()->isActive());
    EXPECT_FALSE(page->hasPressHandler());

    // An item's action, however it comes, never reopens a closed menu.
    page->menu()->item(2).data().callback()();
    EXPECT_FALSE(page->menu()->isShown());
    EXPECT_EQ(controller.menuCalls, (QStringList { "history", "export" }));
}

TEST_F(WordListPageTest, DeactivateAndActivateSwapFieldAndImage)
{
    goLive();
    page->deactivate();
    EXPECT_TRUE(page->input()->isCached());
    EXPECT_FALSE(page->input()->field()->isVisible());
    page->activate();
    EXPECT_FALSE(page->input()->isCached());
    EXPECT_TRUE(page->input()->field()->isVisible());
}
