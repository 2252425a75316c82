#include "control/PageContainer.h"

#include "fake/ManualClock.h"
#include "platform/Stage.h"

#include <QGraphicsRectItem>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr qreal WIDTH = 480;

// A page that draws a full-size rectangle and counts its arrivals on the stage.
class FakePage : public DisplayContainer {
public:
    explicit FakePage(QObject* owner)
    {
        setParent(owner);
        new QGraphicsRectItem(0, 0, WIDTH, 800, this);
    }
    int arrivals = 0;

protected:
    void onAddedToStage() override { ++arrivals; }
};

class PageContainerTest : public ::testing::Test {
protected:
    PageContainerTest()
    {
        stage.addItem(container);
        container->show(home);
    }

    // x of a page on screen (stage coordinates).
    static qreal screenX(const DisplayContainer* page) { return page->scenePos().x(); }

    ManualClock clock;
    Stage stage { WIDTH, 800 };
    PageContainer* container = new PageContainer(WIDTH, clock);
    QObject owner; // destroyed before the stage: pages leave the scene first
    FakePage* home = new FakePage(&owner);
    FakePage* list = new FakePage(&owner);
    FakePage* entry = new FakePage(&owner);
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
    QObject owner;
    auto* page = new FakePage(&owner);

    EXPECT_FALSE(container->tweenForward(page));
    EXPECT_FALSE(container->tweenBack(page));
    EXPECT_FALSE(container->isTweening());
    EXPECT_EQ(page->scene(), nullptr);

    container->show(page);
    EXPECT_FALSE(container->tweenForward(page));
    EXPECT_FALSE(container->tweenForward(nullptr));
    EXPECT_FALSE(container->isTweening());
}

// The pages belong to their owner alone: the container only places them, so going
// mid-slide it leaves both pages alive and off the stage.
TEST_F(PageContainerTest, GoingAwayLeavesItsPagesToTheirOwner)
{
    ASSERT_TRUE(container->tweenForward(entry));
    const QPointer<FakePage> current(home);
    const QPointer<FakePage> incoming(entry);
    delete container;
    container = nullptr;

    ASSERT_FALSE(current.isNull());
    ASSERT_FALSE(incoming.isNull());
    for (const FakePage* page : { current.data(), incoming.data() }) {
        EXPECT_EQ(page->parentItem(), nullptr);
        EXPECT_EQ(page->scene(), nullptr);
    }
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
