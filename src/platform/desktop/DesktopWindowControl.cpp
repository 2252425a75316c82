#include "platform/desktop/DesktopWindowControl.h"

#include <QCoreApplication>

bool DesktopWindowControl::canMinimize() const
{
    return _window && _window->isWindow();
}

void DesktopWindowControl::minimize()
{
    if (canMinimize())
        _window->showMinimized();
}

void DesktopWindowControl::exit()
{
    QCoreApplication::exit(0);
}
