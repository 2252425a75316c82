#pragma once

#include "general/SpriteAnimation.h"

// The busy indicator: the spinner picture's 18 frames, 70 ms each (a turn in 1.26 s),
// drawn from its SVG at the height asked for, each frame that high and as wide.
class Spinner : public SpriteAnimation {
    Q_OBJECT
public:
    static constexpr const char* SpinnerImage = ":/assets/spinner.svg";
    static constexpr int FRAME_COUNT = 18;
    static constexpr qint64 FRAME_MS = 70;

    // `clock` must outlive the spinner.
    Spinner(qreal height, Clock& clock, QGraphicsItem* parent = nullptr);
};
