/*
 * Both forms end in one MyTimer parented to the context; the second first binds its argument into
 * a plain callback.
 */
#include "generalUtils/Wait.h"

void Wait::wait(qint64 ms, Clock& clock, QObject* context, MyTimer::Callback callback)
{
    auto* timer = new MyTimer(clock, context);
    timer->start(ms, [timer, callback = std::move(callback)] {
        // Scheduled before the callback runs, since that may destroy the context and this timer
        // with it.
        timer->deleteLater();
        if (callback)
            callback();
    });
}

void Wait::wait(qint64 ms, Clock& clock, QObject* context, MyTimer::ArgumentCallback callback,
    const QVariant& argument)
{
    wait(ms, clock, context, [callback = std::move(callback), argument] {
        if (callback)
            callback(argument);
    });
}
