#pragma once

#include <QRgb>

// The colours of a horizontal menu's items: the background, and the pressed colour
// that also fills caption items.
struct MenuVars {
    QRgb bckgColor = 0x994292;
    QRgb touchColor = 0xBD70B7;
};
