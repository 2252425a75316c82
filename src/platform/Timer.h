#pragma once

#include <QObject>
#include <QPointer>

class Clock;

// A one-shot or repeating timer on a Clock (the app's QTimer). Stopping it, or
// destroying it, guarantees no further timeout().
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(Clock& clock, qint64 intervalMs, bool repeating, QObject* parent = nullptr);
    ~Timer() override;

    void start();          // (re)starts from now; a running timer restarts
    void stop();
    bool isActive() const { return _handle != 0; }
    void setInterval(qint64 ms) { _intervalMs = ms; }
    qint64 interval() const { return _intervalMs; }
    int tickCount() const { return _ticks; }  // ticks since the last start()

signals:
    void timeout();

private:
    void arm();

    QPointer<Clock> _clock;  // may go first at shutdown; then nothing more runs
    qint64 _intervalMs;
    bool _repeating;
    quint64 _handle = 0;
    int _ticks = 0;
};
