#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

// Real time: waits on a condition with a bound, never a fixed sleep.
TEST(SystemClock, RunsCallbacksInDueOrderAndSkipsCancelledOnes)
{
    SystemClock clock;
    QStringList log;
    clock.schedule(15, [&] { log << "late"; });
    clock.schedule(0, [&] { log << "first"; });
    const quint64 dropped = clock.schedule(5, [&] { log << "dropped"; });
    clock.schedule(5, [&] {
        log << "second";
        clock.schedule(0, [&] { log << "chained"; });
    });
    clock.cancel(dropped);

    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 4; }, 2000));
    EXPECT_EQ(log, (QStringList { "first", "second", "chained", "late" }));
}

TEST(SystemClock, TimeIsMonotonic)
{
    SystemClock clock;
    const qint64 start = clock.nowMs();
    bool ran = false;
    clock.schedule(3, [&] { ran = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
    EXPECT_GE(clock.nowMs() - start, 3);
}
