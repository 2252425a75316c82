#include "devtools/StartupProbe.h"

#include "platform/desktop/NextFrameAction.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/resource.h>

bool StartupProbe::requested()
{
    return qEnvironmentVariableIsSet(VARIABLE);
}

StartupProbe::StartupProbe(QWidget* viewport, QObject* parent)
    : QObject(parent)
    , _firstFrame(new NextFrameAction(
          viewport,
          [this] {
              print("first_frame");
              emit firstFramePainted();
          },
          this))
    , _searchPage(new NextFrameAction(
          viewport,
          [] {
              print("search_page");
              QCoreApplication::exit(0);
          },
          this))
{
    _firstFrame->arm();
}

void StartupProbe::arm()
{
    _searchPage->arm();
}

void StartupProbe::fail(const QString& reason)
{
    std::printf("startup_failed %s\n", qPrintable(QString(reason).replace('\n', ' ')));
    std::fflush(stdout);
    QCoreApplication::exit(1);
}

void StartupProbe::print(const char* event)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s peak_rss_kb=%ld\n", event, usage.ru_maxrss);
    std::fflush(stdout);
}
