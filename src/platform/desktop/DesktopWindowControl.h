#pragma once

#include "platform/WindowControl.h"

#include <QPointer>
#include <QWidget>

// The app's window on the desktop. Without a window (or once it is gone) nothing can
// be minimised; exit() always ends the event loop.
class DesktopWindowControl : public WindowControl {
public:
    explicit DesktopWindowControl(QWidget* window = nullptr)
        : _window(window)
    { }

    bool canMinimize() const override;
    void minimize() override; // does nothing where canMinimize() is false
    void exit() override; // QCoreApplication::exit(0)

private:
    QPointer<QWidget> _window;
};
