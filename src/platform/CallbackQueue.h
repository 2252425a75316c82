#pragma once

#include "platform/Clock.h"

#include <limits>
#include <map>
#include <optional>

// The callbacks a clock has yet to run, by due time; among equal times, in the order
// they were added. Shared by the real and the manual clock, which differ only in how
// time passes.
class CallbackQueue {
public:
    using Callback = Clock::Callback;

    struct Due {
        qint64 dueMs;
        Callback callback;  // may be empty
    };

    // Returns a new handle: never 0, never reused.
    quint64 add(qint64 dueMs, Callback callback);
    // Answers whether it was waiting; unknown or taken handles are ignored.
    bool remove(quint64 handle);

    bool isEmpty() const { return _entries.empty(); }
    int size() const { return int(_entries.size()); }
    qint64 earliestDueMs() const;  // only when not empty
    quint64 nextHandle() const { return _nextHandle; }

    // Takes out the earliest entry due at or before `ms` whose handle is below `before`
    // (entries added from then on wait); nothing when there is none.
    std::optional<Due> takeDue(
        qint64 ms, quint64 before = std::numeric_limits<quint64>::max());

private:
    quint64 _nextHandle = 1;
    std::map<std::pair<qint64, quint64>, Callback> _entries;  // (due time, handle)
};
