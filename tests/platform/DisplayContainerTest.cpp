#include "platform/DisplayContainer.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>

namespace {

class CountingNode : public DisplayContainer {
public:
    using DisplayContainer::DisplayContainer;
    int added = 0;
    bool sawStage = false;

protected:
    void onAddedToStage() override
    {
        ++added;
        sawStage = isOnStage() && stage() == Stage::of(this);
    }
};

} // namespace

TEST(DisplayContainer, OnAddedToStageRunsEachTimeTheNodeLandsOnAStageAlsoWithAnAncestor)
{
    Stage stage(480, 800);
    auto* page = new CountingNode;
    auto* child = new CountingNode(page);
    EXPECT_EQ(page->added, 0);
    EXPECT_FALSE(page->isOnStage());

    stage.addItem(page);
    EXPECT_EQ(page->added, 1);
    EXPECT_EQ(child->added, 1);
    EXPECT_TRUE(child->sawStage);

    auto* holder = new DisplayContainer;
    stage.addItem(holder);
    child->setParentItem(holder); // moving within the stage is no new arrival
    EXPECT_EQ(child->added, 1);

    stage.removeItem(page);
    stage.addItem(page);
    EXPECT_EQ(page->added, 2);

    QGraphicsScene plain;
    auto* loose = new CountingNode;
    plain.addItem(loose); // a scene that is not a stage
    EXPECT_EQ(loose->added, 0);
    delete page;
}

TEST(DisplayContainer, StageBoundsIsTheBoxOfVisibleDescendantsInStageCoordinates)
{
    Stage stage(480, 800);
    auto* page = new DisplayContainer;
    stage.addItem(page);
    page->setPos(100, 50);
    auto* group = new DisplayContainer(page);
    group->setPos(5, 5);
    auto* rect = new QGraphicsRectItem(0, 0, 20, 10, group);
    rect->setPen(Qt::NoPen);
    auto* deeper = new QGraphicsRectItem(0, 0, 10, 10, group);
    deeper->setPen(Qt::NoPen);
    deeper->setPos(30, 40);
    auto* hidden = new QGraphicsRectItem(0, 0, 500, 500, page);
    hidden->hide();
    auto* faded = new QGraphicsRectItem(-10, 0, 5, 5, page); // invisible to the eye, still there
    faded->setPen(Qt::NoPen);
    faded->setOpacity(0);

    EXPECT_EQ(group->stageBounds(), QRectF(105, 55, 40, 50));
    EXPECT_EQ(page->stageBounds(), QRectF(90, 50, 55, 55));
    EXPECT_TRUE((new DisplayContainer(page))->stageBounds().isEmpty());
}
