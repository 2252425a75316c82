#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <functional>

class Clock;

// Animates one number (a position, an opacity) from `from` to `to` over a duration,
// after an optional delay, in frames of about 16 ms on a Clock. The last frame
// applies `to` exactly, then the completion runs. start() on a running tween
// replaces it: the replaced run's completion never runs; so does stop().
class Tween : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(qreal)>;
    using Completion = std::function<void()>;

    static constexpr qint64 FRAME_MS = 16;

    explicit Tween(Clock& clock, QObject* parent = nullptr);
    ~Tween() override;

    void setEasing(const QEasingCurve& easing) { _easing = easing; }

    // The first value is applied at the first frame after the delay, not at once.
    void start(qreal from, qreal to, qint64 durationMs, qint64 delayMs, Apply apply,
               Completion onComplete = {});
    void stop();
    bool isRunning() const { return _handle != 0; }

private:
    void frame();

    QPointer<Clock> _clock;  // may go first at shutdown; then nothing more runs
    QEasingCurve _easing{QEasingCurve::OutQuad};
    qreal _from = 0, _to = 0;
    qint64 _durationMs = 0, _startMs = 0;
    Apply _apply;
    Completion _onComplete;
    quint64 _handle = 0;
    quint64 _run = 0;  // bumped by start() and stop(): tells a frame that its run was replaced
};
