#pragma once

#include "view/element/buttons/TouchButton.h"
#include "view/element/menu/MenuItemData.h"

#include <QPointer>
#include <QRgb>
#include <memory>

class QGraphicsTextItem;

// One menu entry: its label, made at once, and the touch button activate() makes of
// it. Not a display node: the menu parents the button. Owns the label until then. The
// button ticks on `clock`, which must outlive it.
class MenuItem {
public:
    static constexpr QRgb DEFAULT_BACKGROUND = 0x994292;
    static constexpr QRgb DEFAULT_TOUCH = 0xBD70B7;

    MenuItem(const MenuItemData& data, Clock& clock);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Makes the button: the label widened to `width`, the item `width` + 0.1 inch wide
    // (at least 0.7 inch when `keepMinWidth`) and `height` tall, filled with
    // `background`, or with `touch` when the item has no callback (then it ignores
    // presses). The button has no parent until the menu adopts it. Once only.
    void activate(qreal width, qreal height, bool keepMinWidth = true,
        QRgb background = DEFAULT_BACKGROUND, QRgb touch = DEFAULT_TOUCH);

    // The label's natural width.
    qreal textWidth() const { return _textWidth; }
    // Null before activate().
    TouchButton* btn() const { return _btn; }
    const MenuItemData& data() const { return _data; }

private:
    MenuItemData _data;
    Clock& _clock;
    std::unique_ptr<QGraphicsTextItem> _ownedLabel; // until the button takes it
    QGraphicsTextItem* _tf;
    qreal _textWidth;
    QPointer<TouchButton> _btn;
};
