#include "platform/Stage.h"
#include "platform/DisplayContainer.h"
#include "support/StageView.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <memory>

namespace {

// Like a touch button: a container that takes presses over a nominal box of its own.
class PressTarget : public DisplayContainer {
public:
    PressTarget(QStringList& log, const QString& name, QGraphicsItem* parent)
        : DisplayContainer(parent)
        , _log(log)
        , _name(name)
    { }
    QRectF boundingRect() const override { return { 0, 0, 100, 40 }; }
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        _log << "delivered:" + _name;
        event->accept();
    }

private:
    QStringList& _log;
    QString _name;
};

class StageTest : public ::testing::Test {
protected:
    StageView sv;
    QStringList log;

    DisplayContainer* container(const QString& name, QGraphicsItem* parent)
    {
        auto* c = new DisplayContainer(parent);
        c->addPressHandler([this, name] { log << name; });
        return c;
    }
};

} // namespace

TEST_F(StageTest, PressIsDeliveredThenRunsHandlersOfEveryContainerUnderThePointerInnermostFirst)
{
    auto* page = container("page", nullptr);
    sv.stage.addItem(page);
    auto* menu = container("menu", page);
    menu->setPos(50, 100);
    auto* button = new PressTarget(log, "button", menu);
    button->addPressHandler([this] { log << "button"; });
    // Two plain items of one group under the pointer: the group still runs once.
    auto* group = container("group", page);
    new QGraphicsRectItem(40, 90, 80, 80, group);
    new QGraphicsRectItem(45, 95, 80, 80, group);
    auto* elsewhere = container("elsewhere", page);
    new QGraphicsRectItem(300, 600, 50, 50, elsewhere);

    sv.click({ 60, 110 });

    EXPECT_EQ(log, (QStringList { "delivered:button", "button", "group", "menu", "page" }));
    EXPECT_EQ(button->presses, 1); // inside a container that has no size of its own
}

TEST_F(StageTest, HandlersNeverConsumeAndOneRemovedDuringTheBubbleDoesNotRun)
{
    auto* page = container("page", nullptr);
    sv.stage.addItem(page);
    auto* inner = new DisplayContainer(page);
    int lateId = 0;
    inner->addPressHandler([&] {
        log << "first";
        inner->removePressHandler(lateId);
    });
    lateId = inner->addPressHandler([&] { log << "late"; });
    new PressTarget(log, "target", inner);

    sv.click({ 10, 10 });
    sv.click({ 10, 10 });

    EXPECT_EQ(log,
        (QStringList { "delivered:target", "first", "page", "delivered:target", "first", "page" }));
}

TEST_F(StageTest, DispatchPressFromCodeRunsTheNodeAndItsAncestors)
{
    // Off the stage, so nothing else deletes it.
    const std::unique_ptr<DisplayContainer> page(container("page", nullptr));
    auto* input = container("input", page.get());
    container("sibling", page.get());
    input->dispatchPress();
    EXPECT_EQ(log, (QStringList { "input", "page" }));
}

TEST_F(StageTest, ReleaseIsReportedAnywhereEvenWhenAnItemGrabbedThePress)
{
    auto* page = new DisplayContainer;
    sv.stage.addItem(page);
    auto* target = new PressTarget(log, "target", page);
    target->setPos(10, 10);
    QSignalSpy pressed(&sv.stage, &Stage::pointerPressed);
    QSignalSpy released(&sv.stage, &Stage::pointerReleased);

    sv.press({ 20, 20 });
    EXPECT_EQ(sv.stage.mouseGrabberItem(), target);
    EXPECT_EQ(sv.stage.pointerPosition(), QPointF(20, 20));
    sv.move({ 200, 300 });
    EXPECT_EQ(sv.stage.pointerPosition(), QPointF(200, 300));
    sv.release({ 400, 700 });

    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toPointF(), QPointF(400, 700));
    EXPECT_EQ(sv.stage.pointerPosition(), QPointF(400, 700));
    EXPECT_EQ(pressed.count(), 1);

    sv.click({ 470, 790 }); // over nothing at all
    EXPECT_EQ(released.count(), 2);
}

TEST_F(StageTest, AQuickSecondTapIsASecondPress)
{
    auto* page = container("page", nullptr);
    sv.stage.addItem(page);
    auto* target = new PressTarget(log, "target", page);
    QSignalSpy pressed(&sv.stage, &Stage::pointerPressed);

    // Through the window, as the system delivers it: press, release, double click, release.
    const QPoint inWindow = sv.view.viewport()->mapTo(&sv.view, sv.at({ 10, 10 }));
    QTest::mouseDClick(sv.view.windowHandle(), Qt::LeftButton, {}, inWindow);

    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(log.count("page"), 2);
    EXPECT_EQ(target->presses, 2);
}

TEST_F(StageTest, KeyHandlersRunInOrderUntilOneConsumes)
{
    QStringList seen;
    sv.stage.addKeyDownHandler([&](Stage::HardwareKey k) {
        seen << (k == Stage::HardwareKey::Back ? "a:back" : "a:end");
        return false;
    });
    const int b = sv.stage.addKeyDownHandler([&](Stage::HardwareKey) {
        seen << "b";
        return true;
    });
    sv.stage.addKeyDownHandler([&](Stage::HardwareKey) {
        seen << "c";
        return true;
    });

    EXPECT_TRUE(sv.stage.dispatchKeyDown(Stage::HardwareKey::Back));
    EXPECT_EQ(seen, (QStringList { "a:back", "b" }));

    sv.stage.removeKeyDownHandler(b);
    seen.clear();
    EXPECT_TRUE(sv.stage.dispatchKeyDown(Stage::HardwareKey::End));
    EXPECT_EQ(seen, (QStringList { "a:end", "c" }));

    Stage bare(10, 10);
    EXPECT_FALSE(bare.dispatchKeyDown(Stage::HardwareKey::Back));
}
