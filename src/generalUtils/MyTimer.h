#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

class Clock;
class Timer;

// A one-shot delayed call on the clock it is given, which must outlive it. Starting it
// again replaces a call still pending; stopping it, or destroying it, cancels that call.
class MyTimer : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    using ArgumentCallback = std::function<void(const QVariant&)>;

    explicit MyTimer(Clock& clock, QObject* parent = nullptr);

    // Calls `callback` (when set) once, `ms` from now.
    void start(qint64 ms, Callback callback);
    // Calls `callback` (when set) with `argument` once, `ms` from now.
    void start(qint64 ms, ArgumentCallback callback, const QVariant& argument);
    void stop();
    bool isPending() const;

private:
    void arm(qint64 ms);
    void fire();

    Timer* _timer;
    Callback _callback;
    ArgumentCallback _argumentCallback;
    std::optional<QVariant> _args;
};
