#include "platform/Timer.h"

#include "platform/Clock.h"

Timer::Timer(Clock& clock, qint64 intervalMs, bool repeating, QObject* parent)
    : QObject(parent)
    , _clock(&clock)
    , _intervalMs(intervalMs)
    , _repeating(repeating)
{ }

Timer::~Timer()
{
    stop();
}

void Timer::start()
{
    stop();
    _ticks = 0;
    arm();
}

void Timer::stop()
{
    if (_handle == 0)
        return;
    if (_clock)
        _clock->cancel(_handle);
    _handle = 0;
}

void Timer::arm()
{
    if (!_clock)
        return;
    _handle = _clock->schedule(_intervalMs, [this] {
        _handle = 0;
        ++_ticks;
        // Re-armed before the signal, so a slot that calls stop() or start() wins.
        if (_repeating)
            arm();
        emit timeout();
    });
}
