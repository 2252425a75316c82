#pragma once

#include "platform/ScreenMetrics.h"

#include <QString>

// What the machine the app runs on says about itself.
class HostSystem {
public:
    // The operating system's product name ("windows", "macos", "debian", ...); the
    // kernel's name only when the product is unknown. Never empty.
    static QString osName();

    // The primary screen in device-independent pixels and its logical density; the
    // defaults of ScreenMetrics when there is no screen (no GUI application).
    static ScreenMetrics primaryScreen();
};
