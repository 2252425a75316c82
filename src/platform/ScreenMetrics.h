#pragma once

#include <QtGlobal>

// The phone screen the app lays itself out for: on the desktop a simulated screen
// given by --size and --dpi.
struct ScreenMetrics {
    int width = 480; // horizontal resolution, px
    int height = 800; // vertical resolution, px
    qreal dpi = 160; // dots per inch as the platform reports them
    int systemBarsHeight = 0; // px the system's own bars take; none on the desktop

    int stageHeight() const { return height - systemBarsHeight; }
    // Pixels per inch to lay out by: `dpi`, except that a report of exactly 72, a
    // nominal value some platforms give without knowing the panel, counts as 160.
    qreal inch() const { return dpi == 72 ? 160 : dpi; }
};
