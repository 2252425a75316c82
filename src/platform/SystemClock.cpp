#include "platform/SystemClock.h"

#include <limits>
#include <vector>

SystemClock::SystemClock(QObject* parent)
    : Clock(parent)
{
    _elapsed.start();
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &SystemClock::fireDue);
}

qint64 SystemClock::nowMs() const
{
    return _elapsed.elapsed();
}

quint64 SystemClock::schedule(qint64 delayMs, Callback callback)
{
    const quint64 handle = _nextHandle++;
    _pending.emplace(
        std::make_pair(nowMs() + qMax<qint64>(0, delayMs), handle), std::move(callback));
    rearm();
    return handle;
}

void SystemClock::cancel(quint64 handle)
{
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->first.second != handle)
            continue;
        _pending.erase(it);
        rearm();
        return;
    }
}

void SystemClock::rearm()
{
    if (_pending.empty()) {
        _timer.stop();
        return;
    }
    const qint64 wait = _pending.begin()->first.first - nowMs();
    _timer.start(int(qBound(qint64(0), wait, qint64(std::numeric_limits<int>::max()))));
}

void SystemClock::fireDue()
{
    // Only what is due now runs in this pass; callbacks that schedule at zero delay run
    // on the next pass, so a self-rescheduling callback cannot starve the event loop.
    const qint64 now = nowMs();
    std::vector<std::pair<qint64, quint64>> due;
    for (const auto& entry : _pending) {
        if (entry.first.first > now)
            break;
        due.push_back(entry.first);
    }
    for (const auto& key : due) {
        auto it = _pending.find(key);
        if (it == _pending.end())
            continue; // cancelled by an earlier callback of this pass
        Callback callback = std::move(it->second);
        _pending.erase(it);
        if (callback)
            callback();
    }
    rearm();
}
