#include "platform/Tween.h"
#include "fake/ManualClock.h"

#include <gtest/gtest.h>

TEST(Tween, WaitsForTheDelayThenFramesEvery16MsAndEndsExactlyOnTo)
{
    ManualClock clock;
    Tween tween(clock);
    tween.setEasing(QEasingCurve::Linear);
    QList<QPair<qint64, qreal>> frames;
    int completed = 0;
    tween.start(
        0, 100, 40, 200,
        [&](qreal v) {
            frames.append({ clock.nowMs(), v });
        },
        [&] { ++completed; });
    EXPECT_TRUE(frames.isEmpty()); // nothing applied at once
    EXPECT_TRUE(tween.isRunning());

    clock.advance(199);
    EXPECT_TRUE(frames.isEmpty());
    clock.advance(1000);

    const QList<QPair<qint64, qreal>> expected { { 200, 0.0 }, { 216, 40.0 }, { 232, 80.0 },
        { 240, 100.0 } };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.isRunning());
}

TEST(Tween, FinalFrameAppliesToExactlyWhatEverTheEasing)
{
    ManualClock clock;
    Tween tween(clock);
    tween.setEasing(QEasingCurve::OutBack); // overshoots on the way
    qreal last = -1;
    tween.start(-480, 0.3, 200, 0, [&](qreal v) { last = v; });
    clock.advance(200);
    EXPECT_EQ(last, 0.3);
}

TEST(Tween, StartOnARunningTweenReplacesItAndTheReplacedCompletionNeverRuns)
{
    ManualClock clock;
    Tween tween(clock);
    QStringList done;
    QList<qreal> values;
    tween.start(
        0, 10, 100, 0, [&](qreal v) { values << v; }, [&] { done << "first"; });
    clock.advance(50);
    values.clear();
    tween.start(
        5, 7, 32, 0, [&](qreal v) { values << v; }, [&] { done << "second"; });
    clock.advance(1000);

    EXPECT_EQ(done, QStringList { "second" });
    ASSERT_FALSE(values.isEmpty());
    for (qreal v : values)
        EXPECT_TRUE(v >= 5 && v <= 7) << v; // no frame of the first run after the restart
    EXPECT_EQ(values.last(), 7);
}

TEST(Tween, StopDropsTheCompletionAndACompletionMayChainANewRun)
{
    ManualClock clock;
    Tween tween(clock);
    int completions = 0;
    tween.start(
        0, 1, 100, 0, [](qreal) {}, [&] { ++completions; });
    clock.advance(30);
    tween.stop();
    clock.advance(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(clock.pendingCount(), 0);

    qreal chained = 0;
    tween.start(
        0, 1, 16, 0, [](qreal) {},
        [&] {
            ++completions;
            tween.start(
                1, 2, 16, 0, [&](qreal v) { chained = v; }, [&] { ++completions; });
        });
    clock.advance(100);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(chained, 2);
}

TEST(Tween, ZeroDurationAppliesToOnceAtTheEndOfTheDelay)
{
    ManualClock clock;
    Tween tween(clock);
    QList<qreal> values;
    int completed = 0;
    tween.start(
        3, 9, 0, 20, [&](qreal v) { values << v; }, [&] { ++completed; });
    clock.advance(20);
    EXPECT_EQ(values, QList<qreal> { 9 });
    EXPECT_EQ(completed, 1);
}
