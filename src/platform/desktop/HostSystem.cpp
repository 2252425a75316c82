#include "platform/desktop/HostSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

QString HostSystem::osName()
{
    // Not the kernel first: macOS's kernel is "darwin", which would read as Windows to a
    // test for "win".
    const QString product = QSysInfo::productType();
    if (!product.isEmpty() && product != QLatin1String("unknown"))
        return product;
    const QString kernel = QSysInfo::kernelType();
    return kernel.isEmpty() ? QStringLiteral("unknown") : kernel;
}

ScreenMetrics HostSystem::primaryScreen()
{
    ScreenMetrics metrics;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return metrics;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return metrics;
    metrics.width = screen->size().width();
    metrics.height = screen->size().height();
    metrics.dpi = screen->logicalDotsPerInch();
    return metrics;
}
