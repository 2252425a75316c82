#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QThread>

namespace {

// What a callback saw when it ran.
struct CallbackRun {
    QString name;
    qint64 earliestMs; // the clock's time when scheduled, plus the delay
    qint64 ranAtMs;
    bool onAppThread;
};

} // namespace

// Real time, on a machine that may be loaded: the passes can come late and together, so
// only the clock's promises are checked, never how its callbacks fall between passes.
TEST(SystemClock, RunsEachCallbackOnceOnTheAppThreadNoEarlierThanItsDelay)
{
    SystemClock clock;
    QList<CallbackRun> runs;
    const auto recorder = [&](const QString& name, qint64 delayMs) {
        const qint64 earliest = clock.nowMs() + delayMs;
        return [&runs, &clock, name, earliest] {
            runs.append({ name, earliest, clock.nowMs(),
                QThread::currentThread() == QCoreApplication::instance()->thread() });
        };
    };
    const auto scheduleRecorded = [&](const QString& name, qint64 delayMs) {
        return clock.schedule(delayMs, recorder(name, delayMs));
    };

    const quint64 late = scheduleRecorded("late", 15);
    const quint64 first = scheduleRecorded("first", 0);
    const quint64 dropped = scheduleRecorded("dropped", 5);
    const auto second = recorder("second", 5);
    const quint64 parent = clock.schedule(5, [&] {
        second();
        scheduleRecorded("chained", 0);
    });
    clock.cancel(dropped);
    EXPECT_EQ((QSet<quint64> { late, first, dropped, parent }).size(), 4);

    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.size() >= 4; }, 5000)) << runs.size();
    QStringList names;
    for (const CallbackRun& run : std::as_const(runs)) {
        names << run.name;
        EXPECT_GE(run.ranAtMs, run.earliestMs) << run.name.toStdString();
        EXPECT_TRUE(run.onAppThread) << run.name.toStdString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList { "chained", "first", "late", "second" }));

    // A handle that has run names nothing any more: cancelling it spares a newer one.
    bool newer = false;
    const quint64 newHandle = clock.schedule(0, [&] { newer = true; });
    EXPECT_NE(newHandle, first);
    clock.cancel(first);
    clock.cancel(dropped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newer; }, 5000));
    EXPECT_EQ(runs.size(), 4);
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
