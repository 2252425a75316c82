/*
 * Keeps callbacks in a map sorted by due time and then handle, so walking it from the start gives
 * the running order.
 */
#include "platform/CallbackQueue.h"

quint64 CallbackQueue::add(qint64 dueMs, Callback callback)
{
    const quint64 handle = _nextHandle++;
    _entries.emplace(std::make_pair(dueMs, handle), std::move(callback));
    return handle;
}

bool CallbackQueue::remove(quint64 handle)
{
    // The key starts with the due time, so finding a handle alone takes a full walk.
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first.second == handle) {
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

qint64 CallbackQueue::earliestDueMs() const
{
    return _entries.begin()->first.first;
}

std::optional<CallbackQueue::Due> CallbackQueue::takeDue(qint64 ms, quint64 before)
{
    for (auto it = _entries.begin(); it != _entries.end() && it->first.first <= ms; ++it) {
        // With before = 5, entry (10, 7) is skipped, yet (12, 3) is taken if ms is at least 12.
        if (it->first.second >= before)
            continue;
        Due due { it->first.first, std::move(it->second) };
        _entries.erase(it);
        return due;
    }
    return std::nullopt;
}
