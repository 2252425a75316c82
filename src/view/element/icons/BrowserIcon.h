#pragma once

#include "view/element/icons/AppIcon.h"

// The browser picture beside an export link.
class BrowserIcon : public AppIcon {
public:
    static constexpr const char* IconImage = ":/assets/browser.svg";

    // `ink` as for AppIcon.
    explicit BrowserIcon(qreal height, const Palette* ink = nullptr)
        : AppIcon(QString::fromLatin1(IconImage), height, ink)
    { }
};
