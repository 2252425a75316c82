#pragma once

#include <QRgb>

// The colours of menu items: the background, and the pressed colour that also fills
// caption items. The defaults are every menu's colours; a horizontal menu may be
// given others.
struct MenuVars {
    static constexpr QRgb DEFAULT_BACKGROUND = 0x994292;
    static constexpr QRgb DEFAULT_TOUCH = 0xBD70B7;

    QRgb bckgColor = DEFAULT_BACKGROUND;
    QRgb touchColor = DEFAULT_TOUCH;
};
