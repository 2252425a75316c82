#pragma once

#include "view/element/buttons/TouchButton.h"
#include "view/element/menu/MenuItemData.h"
#include "view/element/menu/MenuVars.h"

#include <QPointer>
#include <QRgb>
#include <memory>

class QGraphicsTextItem;

// One menu entry: its label, made at once, and the touch button activate() makes of
// it. Not a display node itself: the button is a child of the menu, which owns it;
// the item owns the label until the button takes it. The button ticks on `clock`,
// which must outlive it.
class MenuItem {
public:
    // `menu` (not null) becomes the parent of the button and must outlive the item.
    MenuItem(const MenuItemData& data, Clock& clock, QGraphicsItem* menu);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Makes the button: the label widened to `width`, the item `width` + 0.1 inch wide
    // (at least 0.7 inch when `keepMinWidth`) and `height` tall, filled with
    // `background`, or with `touch` when the item has no callback (then it ignores
    // presses), at the menu's origin. Once only.
    void activate(qreal width, qreal height, bool keepMinWidth = true,
        QRgb background = MenuVars::DEFAULT_BACKGROUND, QRgb touch = MenuVars::DEFAULT_TOUCH);

    // The label's natural width.
    qreal textWidth() const { return _textWidth; }
    // Null before activate().
    TouchButton* btn() const { return _btn; }
    const MenuItemData& data() const { return _data; }

private:
    MenuItemData _data;
    Clock& _clock;
    QGraphicsItem* _menu;
    std::unique_ptr<QGraphicsTextItem> _ownedLabel; // until the button takes it
    QGraphicsTextItem* _tf;
    qreal _textWidth;
    QPointer<TouchButton> _btn;
};
