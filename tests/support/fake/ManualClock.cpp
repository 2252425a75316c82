#include "fake/ManualClock.h"

ManualClock::ManualClock(QObject* parent)
    : Clock(parent)
{ }

quint64 ManualClock::schedule(qint64 delayMs, Callback callback)
{
    return _pending.add(_now + qMax<qint64>(0, delayMs), std::move(callback));
}

void ManualClock::cancel(quint64 handle)
{
    _pending.remove(handle);
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = _now + qMax<qint64>(0, ms);
    // Taken one at a time: a callback may schedule or cancel others.
    while (auto due = _pending.takeDue(target)) {
        _now = qMax(_now, due->dueMs);
        if (due->callback)
            due->callback();
    }
    _now = target;
}
