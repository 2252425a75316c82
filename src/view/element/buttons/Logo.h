#pragma once

#include "view/element/buttons/AppButton.h"

// The application logo at the right end of the search page's bar: a square button
// that opens and closes the main menu.
class Logo : public AppButton {
    Q_OBJECT
public:
    static constexpr const char* LogoImg = ":/assets/logo.svg";

    // `onTouch` may be empty. The logo is drawn at `side`, filling its square.
    Logo(qreal side, Callback onTouch, Clock& clock, QGraphicsItem* parent = nullptr);
};
