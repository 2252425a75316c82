/*
 * Runs one child Timer and keeps a slot for each kind of callback. Each start fills one slot,
 * clears the other and ends in arm(); the timeout then leads to fire(), where _args being set or
 * not picks the slot.
 */
#include "generalUtils/MyTimer.h"

#include "platform/Timer.h"

MyTimer::MyTimer(Clock& clock, QObject* parent)
    : QObject(parent)
    , _timer(new Timer(clock, 0, false, this))
{
    connect(_timer, &Timer::timeout, this, &MyTimer::fire);
}

void MyTimer::start(qint64 ms, Callback callback)
{
    _args.reset();
    _timer->stop();
    _argumentCallback = nullptr;
    _callback = std::move(callback);
    arm(ms);
}

void MyTimer::start(qint64 ms, ArgumentCallback callback, const QVariant& argument)
{
    // Even an invalid QVariant sets the optional, so fire() still takes the argument branch.
    _args = argument;
    _timer->stop();
    _callback = nullptr;
    _argumentCallback = std::move(callback);
    arm(ms);
}

void MyTimer::stop()
{
    _timer->stop();
}

bool MyTimer::isPending() const
{
    return _timer->isActive();
}

void MyTimer::arm(qint64 ms)
{
    _timer->setInterval(ms);
    _timer->start();
}

void MyTimer::fire()
{
    // Copies: the callback may start this timer again or destroy its owner's state.
    if (_args) {
        const ArgumentCallback callback = _argumentCallback;
        const QVariant argument = *_args;
        if (callback)
            callback(argument);
        return;
    }
    const Callback callback = _callback;
    if (callback)
        callback();
}
