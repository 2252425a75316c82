#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Clock;
class PhoneWindow;
class Timer;

// A developer aid: after a delay, renders the window (native fields included) to a
// PNG file and ends the app, with exit code 0 when the file was written and 1, the
// reason on standard error, when it was not.
class Snapshot : public QObject {
    Q_OBJECT
public:
    // Starts counting at once. `window` is not owned; gone by then, nothing is written.
    Snapshot(PhoneWindow* window, const QString& file, qint64 afterMs, Clock& clock,
        QObject* parent = nullptr);

    // Renders `window` into `file` as PNG. False, with the reason in `error`, when the
    // image cannot be made or written; an existing file is then left as it was.
    static bool save(PhoneWindow* window, const QString& file, QString* error);

private:
    void take();

    QPointer<PhoneWindow> _window;
    QString _file;
    Timer* _timer;
};
