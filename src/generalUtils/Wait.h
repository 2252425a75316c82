#pragma once

#include "generalUtils/MyTimer.h"

class QObject;

// Fire-and-forget delayed calls: every wait runs its own MyTimer, so waits never
// cancel each other and cannot be cancelled. A wait belongs to `context` (when
// given): destroying the context drops the call. The timer frees itself once it
// has fired. Every wait runs on the clock it is given, which must outlive it.
class Wait {
public:
    Wait() = delete;

    // Calls `callback` (when set) once, `ms` from now, unless `context` is gone by then.
    static void wait(qint64 ms, Clock& clock, QObject* context, MyTimer::Callback callback);
    // The same, passing `argument` to `callback`.
    static void wait(qint64 ms, Clock& clock, QObject* context, MyTimer::ArgumentCallback callback,
        const QVariant& argument);
};
