#pragma once

#include "platform/DisplayContainer.h"

#include <QPointer>
#include <QRgb>
#include <functional>

class Clock;
class TouchButton;

// The button that starts an export: the white label "Start export " on a purple
// touch button.
class ExportButton : public DisplayContainer {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    static constexpr const char* LABEL = "Start export ";
    static constexpr QRgb TOUCH_COLOUR = 0xBD70B7;
    static constexpr QRgb BACKGROUND_COLOUR = 0x994292;

    // Nothing is shown until draw(). `clock` must outlive the button.
    ExportButton(Callback onTouch, Clock& clock, QGraphicsItem* parent = nullptr);

    // Replaces whatever was drawn with a button of this size calling the callback.
    void draw(qreal width, qreal height);
    // Puts the button in the middle of `width`.
    void center(qreal width);

    // The touch button drawn last; null before draw().
    TouchButton* button() const { return _btn; }

private:
    Callback _onTouch;
    Clock& _clock;
    TouchButton* _btn = nullptr; // a child of this
};
