#include "platform/desktop/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>

bool DesktopUrlOpener::open(const QUrl& url)
{
    if (!url.isValid() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}
