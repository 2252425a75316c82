/*
 * Opens, closes, taps and moves vertical and horizontal menus on a test stage, and checks their
 * state, fade, layout and hit test. A menu's shown state flips within the call to show() or
 * hide(), while its opacity follows as the test moves time on with advance(), so the order of
 * calls and waits decides what each check sees. The fixture's two counters are raised by the
 * menu's own callbacks and tell a real change of state from a repeated call.
 */
#include "view/element/menu/horizontalMenu/HorizontalMenu.h"
#include "view/element/menu/verticalMenu/VerticalMenu.h"

#include "ui/view/element/ElementFixture.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/menu/MenuItem.h"

namespace {

class MenuTest : public ElementFixture {
protected:
    // A vertical menu of rows 50 px tall at (100, 100) on the page, hidden as its
    // owners add it, counting its callbacks.
    VerticalMenu* addVerticalMenu(const QList<MenuItemData>& items)
    {
        // The first callback runs when the menu opens and the second when it closes; both write to
        // the fixture, so menus made in one test share the counters.
        auto* menu = new VerticalMenu(
            items, 50, ui.clock(), [this] { ++shows; }, [this] { ++hides; });
        menu->setPos(100, 100);
        menu->setParentItem(page);
        // Hidden directly and not through hide(), so both counters still stand at 0 when a test
        // begins.
        menu->setVisible(false);
        return menu;
    }
    static QList<MenuItemData> threeItems()
    {
        return { MenuItemData("History", [] {}), MenuItemData("Bookmarks", [] {}),
            MenuItemData("About", [] {}) };
    }

    int shows = 0;
    int hides = 0;
};

TEST_F(MenuTest, ShowingAShownMenuOrHidingAHiddenOneChangesNothing)
{
    VerticalMenu* menu = addVerticalMenu(threeItems());
    menu->hide();
    EXPECT_EQ(hides, 0);
    EXPECT_FALSE(menu->isVisible());

    menu->show();
    menu->show();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(menu->isShown());

    menu->hide();
    menu->hide();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(menu->isShown());

    // The menu is hidden here, so the toggle opens it and the show count goes from 1 to 2.
    menu->toggleVisibility();
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(shows, 2);
}

TEST_F(MenuTest, FadesInAndOutOverATenthOfASecondWhileItsStateChangesAtOnce)
{
    VerticalMenu* menu = addVerticalMenu(threeItems());
    menu->show();
    EXPECT_TRUE(menu->isVisible());
    // No time has passed since show(), so the fade stands at its start although the item is
    // already visible.
    EXPECT_EQ(menu->opacity(), 0);
    advance(50);
    EXPECT_GT(menu->opacity(), 0);
    EXPECT_LT(menu->opacity(), 1);
    // 50 + 100 = 150 ms since show(), which is past the end of the 100 ms fade.
    advance(100);
    EXPECT_EQ(menu->opacity(), 1);

    menu->hide();
    EXPECT_FALSE(menu->isShown());
    EXPECT_TRUE(menu->isVisible()) << "still fading out";
    advance(150);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MenuTest, ShowingAgainDuringTheFadeOutLeavesItShownVisibleAndOpaque)
{
    VerticalMenu* menu = addVerticalMenu(threeItems());
    menu->show();
    advance(150);
    menu->hide();
    advance(50);
    menu->show();
    // Long enough for the replaced fade-out to have ended too, had it still been running and able
    // to hide the menu.
    advance(500);
    EXPECT_TRUE(menu->isShown());
    EXPECT_TRUE(menu->isVisible()) << "the replaced fade-out must not hide it";
    EXPECT_EQ(menu->opacity(), 1);
}

TEST_F(MenuTest, AClosingMenuTakesNoPressAndAReopenedOneDoes)
{
    int taps = 0;
    VerticalMenu* menu = addVerticalMenu({ MenuItemData("History", [&] { ++taps; }) });
    menu->show();
    advance(200);
    menu->hide();
    advance(AbstractMenu::FADE_MS / 2);
    ASSERT_TRUE(menu->isVisible()) << "still fading out";
    // Taken while the menu is still visible; the same point serves again once the menu is
    // reopened, as the menu does not move.
    const QPointF onItem = menu->item(0).btn()->stageBounds().center();
    click(onItem);
    // Waits past the button's tick, so that a tap acted on late would be counted before the check.
    advance(TouchButton::TICK_MS + 100);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(menu->item(0).btn()->isPressed());

    menu->show();
    advance(200);
    click(onItem);
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, VerticalItemsShareTheWidestLabelsWidthAndAtLeastSevenTenthsOfAnInch)
{
    const qreal inch = config->inch();
    VerticalMenu* narrow = addVerticalMenu({ MenuItemData("a", [] {}), MenuItemData("b", [] {}) });
    // One-letter labels need less than the minimum, so the width rests on 0.7 inch.
    EXPECT_EQ(narrow->menuWidth(), 0.7 * inch);

    VerticalMenu* wide
        = addVerticalMenu({ MenuItemData("x", [] {}), MenuItemData("A much longer label", [] {}) });
    const qreal widest = wide->item(1).textWidth();
    ASSERT_GT(widest + 0.1 * inch, 0.7 * inch) << "the label must be wide enough for this case";
    EXPECT_EQ(wide->menuWidth(), widest + 0.1 * inch);
    // Two rows of 50 px.
    EXPECT_EQ(wide->menuHeight(), 100);
    for (int i = 0; i < wide->itemCount(); ++i) {
        SCOPED_TRACE(i);
        TouchButton* button = wide->item(i).btn();
        EXPECT_EQ(button->parentItem(), wide);
        EXPECT_EQ(button->nominalWidth(), wide->menuWidth());
        // Row i begins at 50 * i: the first at 0, the second at 50.
        EXPECT_EQ(button->pos(), QPointF(0, 50 * i));
        // Labels all start at the same small indent from the left.
        EXPECT_EQ(button->content()->x(),
            qMin(0.09 * wide->menuWidth(), (wide->menuWidth() - widest) / 2));
    }
}

TEST_F(MenuTest, ACaptionItemShowsTheTouchColourAndIgnoresPresses)
{
    int copied = 0;
    MenuVars colours;
    colours.bckgColor = 0x224466;
    colours.touchColor = 0x88AACC;
    auto* menu
        = new HorizontalMenu({ MenuItemData("copy:"), MenuItemData("word", [&] { ++copied; }) }, 32,
            ui.clock(), {}, {}, colours);
    menu->setParentItem(page);
    menu->setPos(10, 200);
    menu->show();
    advance(200);

    TouchButton* caption = menu->item(0).btn();
    TouchButton* word = menu->item(1).btn();
    // Items lie side by side, each as wide as its own label needs, unlike the shared width of a
    // vertical menu.
    EXPECT_EQ(word->x(), caption->nominalWidth());
    EXPECT_EQ(menu->menuWidth(), caption->nominalWidth() + word->nominalWidth());
    // Sampled near the item's corner, away from the label, so the pixel shows the background.
    EXPECT_EQ(colourAt(caption->mapToScene(QPointF(2, 2))), colours.touchColor);
    EXPECT_EQ(colourAt(word->mapToScene(QPointF(word->nominalWidth() - 3, 2))), colours.bckgColor);

    const QPointF onCaption = caption->mapToScene(QPointF(4, 16));
    press(onCaption);
    EXPECT_FALSE(caption->isPressed());
    EXPECT_EQ(caption->overlayOpacity(), 0);
    release(onCaption);

    click(word->mapToScene(QPointF(word->nominalWidth() / 2, 16)));
    EXPECT_EQ(copied, 1);
}

TEST_F(MenuTest, HitTestNeedsAShownMenuOnTheStageUnderThePointer)
{
    VerticalMenu* menu = addVerticalMenu(threeItems());
    // With the menu at (100, 100) this is 5 px in and 45 px down, inside the first row.
    const QPointF inside(105, 145);
    pointAt(inside);
    EXPECT_FALSE(menu->hitTest()) << "hidden";

    menu->show();
    EXPECT_TRUE(menu->hitTest());
    // Three rows of 50 px end at y = 250, so 260 lies just below them.
    pointAt({ 105, 260 });
    EXPECT_FALSE(menu->hitTest()) << "below the three rows";

    // It has no parent item to own it, hence the unique_ptr. At its default position the pointer
    // at (10, 10) would be inside its box, so the missing stage alone makes the test fail to hit.
    auto loose = std::make_unique<VerticalMenu>(threeItems(), 50, ui.clock());
    loose->show();
    pointAt({ 10, 10 });
    EXPECT_FALSE(loose->hitTest()) << "not on a stage";
}

TEST_F(MenuTest, AVerticalMenuMeasuresItsBoxAtItsFirstTestOnTheStage)
{
    // A page lands on the stage mid-slide, one screen to the right, and builds its
    // menu then; by the time the menu is opened the page has come to rest.
    page->setX(SCREEN_W);
    VerticalMenu* menu = addVerticalMenu(threeItems());
    page->setX(0);
    menu->show();
    pointAt({ 105, 105 });
    EXPECT_TRUE(menu->hitTest());

    // The pointer is still at (105, 105), outside the menu's new place, yet the box measured at
    // the first hit test goes on answering.
    menu->setPos(300, 300); // it does not follow later moves
    EXPECT_TRUE(menu->hitTest());
}

TEST_F(MenuTest, AHorizontalMenuFollowsItsMoves)
{
    auto* menu = new HorizontalMenu({ MenuItemData("word", [] {}) }, 32, ui.clock());
    menu->setParentItem(page);
    menu->show();
    pointAt({ 5, 5 });
    EXPECT_TRUE(menu->hitTest());
    // The pointer stays at (5, 5) while the menu leaves it, so a hit here would mean a remembered
    // box.
    menu->setPos(0, 400);
    EXPECT_FALSE(menu->hitTest());
    pointAt({ 5, 405 });
    EXPECT_TRUE(menu->hitTest());
}

} // namespace
