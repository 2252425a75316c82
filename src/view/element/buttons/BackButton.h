#pragma once

#include "view/element/buttons/AppButton.h"

// The page frame's back button: the back picture in a square.
class BackButton : public AppButton {
    Q_OBJECT
public:
    static constexpr const char* SearchImg = ":/assets/back.svg";

    BackButton(qreal size, Callback onTouch, Clock& clock, QGraphicsItem* parent = nullptr);
};
