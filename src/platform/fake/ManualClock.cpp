#include "platform/fake/ManualClock.h"

ManualClock::ManualClock(QObject* parent)
    : Clock(parent)
{ }

quint64 ManualClock::schedule(qint64 delayMs, Callback callback)
{
    const quint64 handle = _nextHandle++;
    _pending.emplace(std::make_pair(_now + qMax<qint64>(0, delayMs), handle), std::move(callback));
    return handle;
}

void ManualClock::cancel(quint64 handle)
{
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->first.second == handle) {
            _pending.erase(it);
            return;
        }
    }
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = _now + qMax<qint64>(0, ms);
    // Re-read the earliest entry each time: a callback may schedule or cancel others.
    while (!_pending.empty() && _pending.begin()->first.first <= target) {
        auto it = _pending.begin();
        _now = qMax(_now, it->first.first);
        Callback callback = std::move(it->second);
        _pending.erase(it);
        if (callback)
            callback();
    }
    _now = target;
}
