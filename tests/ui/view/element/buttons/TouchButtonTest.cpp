#include "view/element/buttons/TouchButton.h"
#include "general/SpriteGenerator.h"
#include "ui/support/UiStage.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <gtest/gtest.h>

namespace {

constexpr qreal W = 100;
constexpr qreal H = 40;
const QPointF ORIGIN(50, 60);
const QPointF INSIDE = ORIGIN + QPointF(W / 2, H / 2);
const QPointF FAR_AWAY(400, 700);

class TouchButtonTest : public ::testing::Test {
protected:
    // A button at ORIGIN with a 20 x 10 rectangle as content, counting its calls.
    TouchButton* makeButton(bool withCallback = true, bool withBackground = false)
    {
        auto* content = SpriteGenerator::getRectFilled(20, 10, 0x000000);
        TouchButton::Callback callback;
        if (withCallback)
            callback = [this] {
                ++calls;
                overlayAtCallback = button->overlayOpacity();
                pressedAtCallback = button->isPressed();
            };
        button = ui.add(new TouchButton(
            content, W, H, callback, ui.clock(), 0x123456, withBackground, 0xABCDEF));
        button->setPos(ORIGIN);
        return button;
    }

    UiStage ui;
    TouchButton* button = nullptr;
    int calls = 0;
    qreal overlayAtCallback = -1;
    bool pressedAtCallback = true;
};

TEST_F(TouchButtonTest, PressShowsOverlayAndReleaseCallsBackOnceWithOverlayHidden)
{
    makeButton();
    ui.press(INSIDE);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->overlayOpacity(), 1);
    EXPECT_EQ(calls, 0);

    ui.release(INSIDE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlayAtCallback, 0);
    EXPECT_FALSE(pressedAtCallback);
    EXPECT_EQ(ui.device.manualClock.pendingCount(), 0) << "timer still running";

    ui.advance(2000);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, ReleaseFarFromTheButtonStillCallsBack)
{
    makeButton();
    ui.press(INSIDE);
    ui.move(FAR_AWAY);
    ui.release(FAR_AWAY);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, PointerHeldOffTheButtonEndsThePressAtTheNextTick)
{
    makeButton();
    ui.press(INSIDE);
    ui.move(FAR_AWAY);
    ui.advance(399);
    EXPECT_EQ(calls, 0);
    ui.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button->isPressed());

    ui.release(FAR_AWAY);
    ui.advance(2000);
    EXPECT_EQ(calls, 1) << "one press, one call";
}

TEST_F(TouchButtonTest, TicksOnTheClockItIsGivenNotTheDevicesOne)
{
    ManualClock own;
    button = ui.add(new TouchButton(
        SpriteGenerator::getRectFilled(20, 10, 0), W, H, [this] { ++calls; }, own));
    button->setPos(ORIGIN);
    ui.press(INSIDE);
    ui.move(FAR_AWAY);
    ui.advance(2000);
    EXPECT_EQ(calls, 0);
    own.advance(TouchButton::TICK_MS);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, PointerHeldInsideKeepsThePressAcrossTicks)
{
    makeButton();
    ui.press(INSIDE);
    // Still inside, on the bottom-right edge of the button.
    ui.move(ORIGIN + QPointF(W - 1, H - 1));
    ui.advance(2000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(button->isPressed());
    ui.release(INSIDE);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, PressesOnContentOrEmptyAreaOfTheButtonBothCount)
{
    makeButton();
    const QPointF corner = ORIGIN + QPointF(2, 2); // outside the centred content
    for (const QPointF& p : { INSIDE, corner }) {
        ui.tap(p);
    }
    EXPECT_EQ(calls, 2);
}

TEST_F(TouchButtonTest, InertCaptionWearsTheTouchColourAndNeverReacts)
{
    makeButton(false, true);
    const QList<QGraphicsItem*> layers = button->childItems();
    ASSERT_EQ(layers.size(), 3); // background, overlay, content
    auto* background = qgraphicsitem_cast<QGraphicsRectItem*>(layers.at(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->brush().color().rgb() & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(background->brush().color().alphaF(), 1);

    ui.press(INSIDE);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->overlayOpacity(), 0);
    ui.release(INSIDE);
}

TEST_F(TouchButtonTest, BackgroundOfAnActiveButtonHasTheBackgroundColour)
{
    makeButton(true, true);
    auto* background = qgraphicsitem_cast<QGraphicsRectItem*>(button->childItems().at(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->brush().color().rgb() & 0xFFFFFF, 0xABCDEFu);
    auto* overlay = qgraphicsitem_cast<QGraphicsRectItem*>(button->childItems().at(1));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->brush().color().rgb() & 0xFFFFFF, 0x123456u);
    EXPECT_NEAR(overlay->brush().color().alphaF(), 0.6, 0.01);
}

TEST_F(TouchButtonTest, DisabledButtonDimsOnlyItsContentAndIgnoresPressesUntilEnabled)
{
    makeButton(true, true);
    button->disable();
    EXPECT_DOUBLE_EQ(button->content()->opacity(), 0.3);
    EXPECT_EQ(button->childItems().at(0)->opacity(), 1);
    ui.tap(INSIDE);
    EXPECT_EQ(calls, 0);

    button->enable();
    EXPECT_EQ(button->content()->opacity(), 1);
    ui.tap(INSIDE);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, DisablingDuringAPressDoesNotCancelIt)
{
    makeButton();
    ui.press(INSIDE);
    button->disable();
    ui.release(INSIDE);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, DisposeEndsAPressWithoutCallbackAndIgnoresLaterPresses)
{
    makeButton();
    ui.press(INSIDE);
    button->dispose();
    EXPECT_EQ(button->overlayOpacity(), 0);
    ui.move(FAR_AWAY);
    ui.advance(1000);
    ui.release(FAR_AWAY);
    ui.tap(INSIDE);
    ui.advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(TouchButtonTest, CallbackMayDeleteTheButton)
{
    auto* content = SpriteGenerator::getRectFilled(20, 10, 0x000000);
    QPointer<TouchButton> doomed;
    doomed = ui.add(new TouchButton(
        content, W, H,
        [&] {
            doomed->dispose();
            delete doomed.data();
            ++calls;
        },
        ui.clock()));
    doomed->setPos(ORIGIN);
    ui.tap(INSIDE);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(doomed.isNull());
}

struct PlacementCase {
    qreal contentWidth, contentHeight;
    QPointF expected;
};

TEST(TouchButtonPlacement, ContentIsCentredAndNeverPlacedAboveOrLeftOfTheButton)
{
    UiStage ui;
    const PlacementCase cases[] = {
        { 20, 10, { 40, 15 } },
        { 140, 10, { 0, 15 } }, // wider: flush left, sticks out to the right
        { 20, 90, { 40, 0 } }, // taller: flush top
        { 150, 60, { 0, 0 } },
    };
    for (const auto& c : cases) {
        TouchButton button(
            SpriteGenerator::getRectFilled(c.contentWidth, c.contentHeight, 0), W, H, [] {},
            ui.clock());
        EXPECT_EQ(button.content()->pos(), c.expected) << c.contentWidth << "x" << c.contentHeight;
    }
}

struct AlignCase {
    const char* mode;
    qreal contentWidth;
    qreal expectedX;
};

TEST(TouchButtonAlign, AlignModesMoveTheContentHorizontallyOnly)
{
    UiStage ui;
    const AlignCase cases[] = {
        { TouchButton::ALIGN_RIGHT, 20, 9 }, // the 9 % indent
        { TouchButton::ALIGN_RIGHT, 90, 5 }, // centred lies further left
        { TouchButton::ALIGN_CENTER, 20, 40 }, { TouchButton::ALIGN_CENTER, 140, -20 },
        { "left", 20, 40 }, // unknown: unchanged from construction
    };
    for (const auto& c : cases) {
        TouchButton button(
            SpriteGenerator::getRectFilled(c.contentWidth, 10, 0), 100, 40, [] {}, ui.clock());
        const qreal y = button.content()->y();
        button.setAlign(QString::fromLatin1(c.mode));
        EXPECT_DOUBLE_EQ(button.content()->x(), c.expectedX) << c.mode << " " << c.contentWidth;
        EXPECT_EQ(button.content()->y(), y);
    }
}

} // namespace
