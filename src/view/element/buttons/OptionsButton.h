#pragma once

#include "view/element/buttons/AppButton.h"

// The options button at the right end of a page's title bar: the options picture
// drawn at the square's side.
class OptionsButton : public AppButton {
    Q_OBJECT
public:
    static constexpr const char* SearchImg = ":/assets/options.svg";

    // `onTouch` may be empty.
    OptionsButton(qreal side, Callback onTouch, Clock& clock, QGraphicsItem* parent = nullptr);
};
