#pragma once

// The app's window as the system manages it.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual bool canMinimize() const = 0;
    virtual void minimize() = 0;
    virtual void exit() = 0;
};
