#pragma once

#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <map>

// Real time: one QTimer armed for the earliest scheduled callback.
class SystemClock : public Clock {
    Q_OBJECT
public:
    explicit SystemClock(QObject* parent = nullptr);

    qint64 nowMs() const override;
    quint64 schedule(qint64 delayMs, Callback callback) override;
    void cancel(quint64 handle) override;

private:
    void rearm();
    void fireDue();

    QElapsedTimer _elapsed;
    QTimer _timer;
    quint64 _nextHandle = 1;
    // (due time, handle) -> callback; ordered so the earliest runs first.
    std::map<std::pair<qint64, quint64>, Callback> _pending;
};
