#include "control/PageContainer.h"

#include "fake/ManualClock.h"
#include "platform/Stage.h"

#include <QGraphicsRectItem>
#include <QPointer>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qreal WIDTH = 480;

// A page that draws a full-size rectangle and counts its arrivals on the stage.
class FakePage : public DisplayContainer {
public:
    FakePage() { new QGraphicsRectItem(0, 0, WIDTH, 800, this); }
    int arrivals = 0;

protected:
    void onAddedToStage() override { ++arrivals; }
};

// A container on a stage with three pages of its own, the first one shown.
struct ThreePages {
    ThreePages()
    {
        stage.addItem(container);
        container->show(home);
    }

    ManualClock clock;
    Stage stage { WIDTH, 800 };
    PageContainer* container = new PageContainer(WIDTH, clock);
    FakePage* home = container->adopt(new FakePage);
    FakePage* list = container->adopt(new FakePage);
    FakePage* entry = container->adopt(new FakePage);
};

class PageContainerTest : public ::testing::Test, protected ThreePages {
protected:
    // x of a page on screen (stage coordinates).
    static qreal screenX(const DisplayContainer* page) { return page->scenePos().x(); }
};

TEST_F(PageContainerTest, ForwardStandsStillForTheDelayThenSlidesTheNewPageInFromTheRight)
{
    QSignalSpy started(container, &PageContainer::transitionStarted);
    QSignalSpy ended(container, &PageContainer::transitionEnded);

    ASSERT_TRUE(container->tweenForward(entry));
    EXPECT_TRUE(container->isTweening());
    EXPECT_EQ(entry->parentItem(), container);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).value<DisplayContainer*>(), home);
    EXPECT_GT(container->childItems().indexOf(entry), container->childItems().indexOf(home))
        << "the new page lies above the one it covers";

    clock.advance(190); // still: the home page has not moved, the entry page waits off screen
    EXPECT_EQ(screenX(home), 0);
    EXPECT_EQ(screenX(entry), WIDTH);

    clock.advance(110); // halfway through the slide: both move left together
    EXPECT_GT(screenX(entry), 0);
    EXPECT_LT(screenX(entry), WIDTH);
    EXPECT_EQ(screenX(home), screenX(entry) - WIDTH);
    EXPECT_TRUE(container->isTweening());
    EXPECT_EQ(ended.count(), 0);

    clock.advance(120);
    EXPECT_FALSE(container->isTweening());
    EXPECT_EQ(container->x(), 0);
    EXPECT_EQ(container->currentPage(), entry);
    EXPECT_EQ(container->prevPage(), home);
    EXPECT_EQ(screenX(entry), 0);
    EXPECT_EQ(home->x(), 0);
    EXPECT_EQ(home->scene(), nullptr) << "the page left behind is off the stage";
    EXPECT_EQ(container->childItems().size(), 1);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).value<DisplayContainer*>(), entry);
}

TEST_F(PageContainerTest, BackSlidesAtOnceFromTheLeftAndForgetsThePreviousPage)
{
    container->tweenForward(list);
    clock.advance(500);
    ASSERT_EQ(container->prevPage(), home);

    ASSERT_TRUE(container->tweenBack(home));
    EXPECT_EQ(container->prevPage(), nullptr);
    EXPECT_EQ(screenX(list), 0);
    EXPECT_EQ(screenX(home), -WIDTH);

    clock.advance(100); // no delay: already moving right
    EXPECT_GT(screenX(home), -WIDTH);
    EXPECT_LT(screenX(home), 0);
    EXPECT_EQ(screenX(list), screenX(home) + WIDTH);

    clock.advance(120);
    EXPECT_FALSE(container->isTweening());
    EXPECT_EQ(container->currentPage(), home);
    EXPECT_EQ(screenX(home), 0);
    EXPECT_EQ(list->scene(), nullptr);
    EXPECT_EQ(list->x(), 0);
}

TEST_F(PageContainerTest, TwoStepsDeepThenBackTwice)
{
    container->tweenForward(list);
    clock.advance(500);
    container->tweenForward(entry);
    clock.advance(500);
    EXPECT_EQ(container->prevPage(), list);

    container->tweenBack(container->prevPage());
    clock.advance(300);
    EXPECT_EQ(container->currentPage(), list);
    EXPECT_EQ(container->prevPage(), nullptr);
}

TEST_F(PageContainerTest, NothingStartsWhileATransitionRuns)
{
    container->tweenForward(entry);
    clock.advance(250);
    const qreal x = container->x();

    EXPECT_FALSE(container->tweenForward(list));
    EXPECT_FALSE(container->tweenBack(list));
    EXPECT_FALSE(container->show(list));
    EXPECT_EQ(list->scene(), nullptr);
    EXPECT_EQ(container->x(), x);
    EXPECT_EQ(container->prevPage(), home);

    clock.advance(300);
    EXPECT_EQ(container->currentPage(), entry);
    EXPECT_EQ(container->prevPage(), home);
}

TEST(PageContainerRefusal, WithoutACurrentPageOrToTheCurrentPage)
{
    ManualClock clock;
    Stage stage(WIDTH, 800);
    auto* container = new PageContainer(WIDTH, clock);
    stage.addItem(container);
    auto* page = container->adopt(new FakePage);

    EXPECT_FALSE(container->tweenForward(page));
    EXPECT_FALSE(container->tweenBack(page));
    EXPECT_FALSE(container->isTweening());
    EXPECT_EQ(page->scene(), nullptr);

    container->show(page);
    EXPECT_FALSE(container->tweenForward(page));
    EXPECT_FALSE(container->tweenForward(nullptr));
    EXPECT_FALSE(container->isTweening());
}

// The container is its pages' one owner: whatever the moment, the pages on screen,
// sliding, left behind or never shown go with it, and the stage deletes nothing twice.
TEST(PageContainerOwnership, GoingAwayTakesEveryPageWithIt)
{
    struct Case {
        const char* moment;
        std::function<void(ThreePages&)> reach;
    };
    const Case cases[] = {
        { "idle", [](ThreePages&) {} },
        { "mid-slide forward",
            [](ThreePages& t) {
                t.container->tweenForward(t.entry);
                t.clock.advance(300);
            } },
        { "after a slide, one page left behind",
            [](ThreePages& t) {
                t.container->tweenForward(t.entry);
                t.clock.advance(500);
            } },
        { "mid-slide back",
            [](ThreePages& t) {
                t.container->tweenForward(t.list);
                t.clock.advance(500);
                t.container->tweenBack(t.home);
                t.clock.advance(100);
            } },
    };
    for (const Case& c : cases) {
        ThreePages t;
        c.reach(t);
        const QList<QPointer<FakePage>> pages { t.home, t.list, t.entry };
        delete t.container;
        for (const QPointer<FakePage>& page : pages)
            EXPECT_TRUE(page.isNull()) << c.moment;
        EXPECT_TRUE(t.stage.items().isEmpty()) << c.moment;
    }
}

TEST_F(PageContainerTest, APageShownFromElsewhereBecomesItsOwn)
{
    auto* owner = new QObject;
    auto* stray = new FakePage;
    stray->setParent(owner);
    ASSERT_TRUE(container->tweenForward(stray));
    const QPointer<FakePage> shown(stray);
    delete owner;

    ASSERT_FALSE(shown.isNull()) << "the page went with its old owner while on screen";
    EXPECT_EQ(shown->parentItem(), container);
    clock.advance(500);
    EXPECT_EQ(container->currentPage(), stray);
}

TEST_F(PageContainerTest, DroppingThePagesDeletesThemAllAndLeavesRoomForNewOnes)
{
    container->tweenForward(entry);
    clock.advance(500);
    const QList<QPointer<FakePage>> pages { home, list, entry };
    container->dropPages();

    for (const QPointer<FakePage>& page : pages)
        EXPECT_TRUE(page.isNull());
    EXPECT_EQ(container->currentPage(), nullptr);
    EXPECT_EQ(container->prevPage(), nullptr);
    EXPECT_TRUE(container->childItems().isEmpty());

    auto* fresh = container->adopt(new FakePage);
    EXPECT_TRUE(container->show(fresh));
    EXPECT_EQ(fresh->scene(), &stage);
}

TEST_F(PageContainerTest, APageComesBackOnTheStageOnEveryVisit)
{
    EXPECT_EQ(home->arrivals, 1);
    container->tweenForward(entry);
    clock.advance(500);
    container->tweenBack(home);
    clock.advance(300);
    container->tweenForward(entry);
    clock.advance(500);

    EXPECT_EQ(home->arrivals, 2);
    EXPECT_EQ(entry->arrivals, 2);
}

} // namespace
