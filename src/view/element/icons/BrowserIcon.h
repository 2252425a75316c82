#pragma once

#include "view/element/icons/AppIcon.h"

// The browser picture beside an export link.
class BrowserIcon : public AppIcon {
public:
    static constexpr const char* IconImage = ":/assets/browser.svg";

    explicit BrowserIcon(qreal height)
        : AppIcon(QString::fromLatin1(IconImage), height)
    { }
};
