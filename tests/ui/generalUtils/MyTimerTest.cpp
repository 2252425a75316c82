#include "generalUtils/MyTimer.h"
#include "fake/ManualClock.h"
#include "generalUtils/Wait.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MyTimerTest : public ::testing::Test {
protected:
    void advance(qint64 ms) { clock.advance(ms); }

    ManualClock clock;
    QStringList calls;
};

} // namespace

TEST_F(MyTimerTest, CallsOnceWhenTheDelayHasPassed)
{
    MyTimer timer(clock);
    timer.start(600, [this] { calls << "done"; });
    advance(599);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(timer.isPending());
    advance(1);
    EXPECT_EQ(calls, QStringList { "done" });
    advance(5000);
    EXPECT_EQ(calls, QStringList { "done" });
    EXPECT_FALSE(timer.isPending());
}

TEST_F(MyTimerTest, PassesTheArgumentOnlyWhenOneWasGiven)
{
    MyTimer timer(clock);
    timer.start(
        10, [this](const QVariant& value) { calls << "arg " + value.toString(); },
        QVariant(QStringLiteral("hund")));
    advance(10);
    timer.start(10, [this] { calls << "plain"; });
    advance(10);
    // An argument that is itself empty still counts as given.
    timer.start(
        10, [this](const QVariant& value) { calls << "null " + QString::number(value.isNull()); },
        QVariant());
    advance(10);
    EXPECT_EQ(calls, (QStringList { "arg hund", "plain", "null 1" }));
}

TEST_F(MyTimerTest, StartingAgainReplacesThePendingCall)
{
    MyTimer timer(clock);
    timer.start(100, [this] { calls << "first"; });
    advance(50);
    timer.start(100, [this] { calls << "second"; });
    advance(60);
    EXPECT_TRUE(calls.isEmpty());
    advance(40);
    EXPECT_EQ(calls, QStringList { "second" });
}

TEST_F(MyTimerTest, StopAndDestructionCancel)
{
    MyTimer stopped(clock);
    stopped.start(100, [this] { calls << "stopped"; });
    {
        MyTimer dropped(clock);
        dropped.start(100, [this] { calls << "dropped"; });
    }
    stopped.stop();
    advance(1000);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(MyTimerTest, ACallbackMayStartItsOwnTimerAgain)
{
    MyTimer timer(clock);
    timer.start(100, [this, &timer] {
        calls << "first";
        timer.start(50, [this] { calls << "again"; });
    });
    advance(100);
    EXPECT_EQ(calls, QStringList { "first" });
    advance(50);
    EXPECT_EQ(calls, (QStringList { "first", "again" }));
}

TEST_F(MyTimerTest, WaitsRunSideBySide)
{
    QObject context;
    Wait::wait(300, clock, &context, [this] { calls << "late"; });
    Wait::wait(100, clock, &context, [this] { calls << "early"; });
    Wait::wait(
        200, clock, &context, [this](const QVariant& v) { calls << "with " + v.toString(); }, 5);
    advance(300);
    EXPECT_EQ(calls, (QStringList { "early", "with 5", "late" }));
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(MyTimerTest, AWaitGoesWithItsContext)
{
    auto context = std::make_unique<QObject>();
    Wait::wait(100, clock, context.get(), [this] { calls << "gone"; });
    context.reset();
    advance(200);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(clock.pendingCount(), 0);
}
