#include "devtools/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

bool StartupProbe::requested()
{
    return qEnvironmentVariableIsSet(VARIABLE);
}

StartupProbe::StartupProbe(QWidget* viewport, QObject* parent)
    : QObject(parent)
    , _viewport(viewport)
{
    if (_viewport)
        _viewport->installEventFilter(this);
}

void StartupProbe::arm()
{
    _armed = true;
    if (_viewport)
        _viewport->update();
}

void StartupProbe::fail(const QString& reason)
{
    std::printf("startup_failed %s\n", qPrintable(QString(reason).replace('\n', ' ')));
    std::fflush(stdout);
    QCoreApplication::exit(1);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (_armed && watched == _viewport && event->type() == QEvent::Paint) {
        _armed = false;
        // The filter runs before the painting; a queued call runs once the frame is
        // painted and flushed.
        QTimer::singleShot(0, this, &StartupProbe::report);
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::report()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_frame peak_rss_kb=%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}
