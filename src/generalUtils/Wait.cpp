#include "generalUtils/Wait.h"

void Wait::wait(qint64 ms, QObject* context, MyTimer::Callback callback)
{
    MyTimer* timer = makeTimer(context);
    timer->start(ms, [timer, callback = std::move(callback)] {
        timer->deleteLater();
        if (callback)
            callback();
    });
}

void Wait::wait(
    qint64 ms, QObject* context, MyTimer::ArgumentCallback callback, const QVariant& argument)
{
    MyTimer* timer = makeTimer(context);
    timer->start(
        ms,
        [timer, callback = std::move(callback)](const QVariant& value) {
            timer->deleteLater();
            if (callback)
                callback(value);
        },
        argument);
}

MyTimer* Wait::makeTimer(QObject* context)
{
    return new MyTimer(context);
}
