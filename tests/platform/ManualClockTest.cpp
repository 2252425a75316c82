#include "fake/ManualClock.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(ManualClock, RunsDueCallbacksInTimeOrderAtTheirDueTime)
{
    ManualClock clock;
    QStringList log;
    auto note = [&](const QString& name) {
        return [&, name] { log << QStringLiteral("%1@%2").arg(name).arg(clock.nowMs()); };
    };
    clock.schedule(30, note("c"));
    clock.schedule(10, note("a"));
    clock.schedule(10, note("b")); // same due time: the earlier scheduled runs first
    clock.schedule(31, note("late"));

    clock.advance(30);

    EXPECT_EQ(log, (QStringList { "a@10", "b@10", "c@30" }));
    EXPECT_EQ(clock.nowMs(), 30);
    EXPECT_EQ(clock.pendingCount(), 1);
}

TEST(ManualClock, RunsCallbacksScheduledDuringTheAdvanceWhenTheyFallDue)
{
    ManualClock clock;
    QStringList log;
    clock.schedule(10, [&] {
        log << QStringLiteral("first@%1").arg(clock.nowMs());
        clock.schedule(5, [&] { log << QStringLiteral("chained@%1").arg(clock.nowMs()); });
        clock.schedule(0, [&] { log << QStringLiteral("now@%1").arg(clock.nowMs()); });
        clock.schedule(50, [&] { log << QStringLiteral("beyond@%1").arg(clock.nowMs()); });
    });
    clock.schedule(12, [&] { log << QStringLiteral("other@%1").arg(clock.nowMs()); });

    clock.advance(20);

    EXPECT_EQ(log, (QStringList { "first@10", "now@10", "other@12", "chained@15" }));
    EXPECT_EQ(clock.pendingCount(), 1);
}

TEST(ManualClock, CancelledCallbacksNeverRunEvenWhenCancelledByAnEarlierOne)
{
    ManualClock clock;
    int ran = 0;
    const quint64 victim = clock.schedule(20, [&] { ran += 100; });
    clock.schedule(10, [&] {
        ++ran;
        clock.cancel(victim);
    });
    const quint64 dropped = clock.schedule(5, [&] { ran += 1000; });
    clock.cancel(dropped);
    clock.cancel(dropped); // twice, and an unknown handle: both ignored
    clock.cancel(987654);

    clock.advance(100);

    EXPECT_EQ(ran, 1);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ManualClock, HandlesAreNeverReused)
{
    ManualClock clock;
    const quint64 a = clock.schedule(1, [] {});
    clock.advance(1);
    const quint64 b = clock.schedule(1, [] {});
    EXPECT_NE(a, b);
    EXPECT_NE(a, 0u);
}
