#pragma once

#include "generalUtils/MyTimer.h"

class QObject;

// Fire-and-forget delayed calls: every wait runs its own MyTimer, so waits never
// cancel each other and cannot be cancelled. A wait belongs to `context` (when
// given): destroying the context drops the call. The timer frees itself once it
// has fired.
class Wait {
public:
    Wait() = delete;

    // Calls `callback` (when set) once, `ms` from now, unless `context` is gone by then.
    static void wait(qint64 ms, QObject* context, MyTimer::Callback callback);
    // The same, passing `argument` to `callback`.
    static void wait(
        qint64 ms, QObject* context, MyTimer::ArgumentCallback callback, const QVariant& argument);
};
