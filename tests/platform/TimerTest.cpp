#include "platform/Timer.h"
#include "fake/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Timer, OneShotFiresOnceAfterItsInterval)
{
    ManualClock clock;
    Timer timer(clock, 100, false);
    int fired = 0;
    QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
    timer.start();

    clock.advance(99);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
    clock.advance(1000);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, RepeatingTicksEveryIntervalAndCountsTicksSinceStart)
{
    ManualClock clock;
    Timer timer(clock, 40, true);
    QList<qint64> at;
    QObject::connect(&timer, &Timer::timeout, [&] { at << clock.nowMs(); });
    timer.start();
    clock.advance(130);
    EXPECT_EQ(at, (QList<qint64> { 40, 80, 120 }));
    EXPECT_EQ(timer.tickCount(), 3);

    timer.start(); // restarts from now and resets the count
    EXPECT_EQ(timer.tickCount(), 0);
    clock.advance(40);
    EXPECT_EQ(at.last(), 170);
    EXPECT_EQ(timer.tickCount(), 1);
}

TEST(Timer, StopInsideTheSlotAndDestructionEndAllTicks)
{
    ManualClock clock;
    Timer timer(clock, 10, true);
    int fired = 0;
    QObject::connect(&timer, &Timer::timeout, [&] {
        if (++fired == 2)
            timer.stop();
    });
    timer.start();
    clock.advance(100);
    EXPECT_EQ(fired, 2);

    auto doomed = std::make_unique<Timer>(clock, 10, true);
    int doomedFired = 0;
    QObject::connect(doomed.get(), &Timer::timeout, [&] { ++doomedFired; });
    doomed->start();
    doomed.reset();
    clock.advance(100);
    EXPECT_EQ(doomedFired, 0);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(Timer, OutlivingItsClockIsHarmless)
{
    auto clock = std::make_unique<ManualClock>();
    Timer timer(*clock, 10, true);
    timer.start();
    clock.reset();
    timer.stop();
    timer.start();
    EXPECT_FALSE(timer.isActive());
}
