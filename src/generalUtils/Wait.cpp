#include "generalUtils/Wait.h"

void Wait::wait(qint64 ms, QObject* context, MyTimer::Callback callback)
{
    auto* timer = new MyTimer(context);
    timer->start(ms, [timer, callback = std::move(callback)] {
        timer->deleteLater();
        if (callback)
            callback();
    });
}

void Wait::wait(
    qint64 ms, QObject* context, MyTimer::ArgumentCallback callback, const QVariant& argument)
{
    wait(ms, context, [callback = std::move(callback), argument] {
        if (callback)
            callback(argument);
    });
}
