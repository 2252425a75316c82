#include "platform/Tween.h"

#include "platform/Clock.h"

Tween::Tween(Clock& clock, QObject* parent)
    : QObject(parent)
    , _clock(&clock)
{ }

Tween::~Tween()
{
    stop();
}

void Tween::start(
    qreal from, qreal to, qint64 durationMs, qint64 delayMs, Apply apply, Completion onComplete)
{
    stop();
    if (!_clock)
        return;
    _from = from;
    _to = to;
    const qint64 delay = qMax<qint64>(0, delayMs);
    _durationMs = qMax<qint64>(0, durationMs);
    _startMs = _clock->nowMs() + delay;
    _apply = std::move(apply);
    _onComplete = std::move(onComplete);
    _handle = _clock->schedule(delay, [this] { frame(); });
}

void Tween::stop()
{
    ++_run;
    if (_handle != 0 && _clock)
        _clock->cancel(_handle);
    _handle = 0;
    _apply = {};
    _onComplete = {};
}

void Tween::frame()
{
    _handle = 0;
    const qint64 now = _clock->nowMs();
    const qint64 endMs = _startMs + _durationMs;
    const bool last = now >= endMs;
    const qreal progress = last ? 1.0 : qreal(now - _startMs) / qreal(_durationMs);
    const qreal value = last ? _to : _from + (_to - _from) * _easing.valueForProgress(progress);

    // The apply callback may restart or stop this tween, or drop its owner; only the run
    // that is still current goes on.
    QPointer<Tween> self(this);
    const quint64 run = _run;
    Apply apply = _apply;
    if (apply)
        apply(value);
    if (!self || _run != run)
        return;

    if (!last) {
        const qint64 elapsed = now - _startMs;
        const qint64 next = qMin(_startMs + (elapsed / FRAME_MS + 1) * FRAME_MS, endMs);
        _handle = _clock->schedule(next - now, [this] { frame(); });
        return;
    }
    Completion done = std::move(_onComplete);
    stop();
    if (done)
        done();
}
