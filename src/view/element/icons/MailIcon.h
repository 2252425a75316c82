#pragma once

#include "view/element/icons/AppIcon.h"

// The mail picture beside an export link.
class MailIcon : public AppIcon {
public:
    static constexpr const char* IconImage = ":/assets/mail.svg";

    // `ink` as for AppIcon.
    explicit MailIcon(qreal height, const Palette* ink = nullptr)
        : AppIcon(QString::fromLatin1(IconImage), height, ink)
    { }
};
