#pragma once

#include "view/element/menu/AbstractMenu.h"
#include "view/element/menu/MenuVars.h"

#include <optional>

// A strip of items side by side, each as wide as its label + 0.1 inch and `height`
// tall, in the colours of `colours` (else the menu defaults), with grooved rules
// between them. Its box is measured afresh at every hit test, so it may move.
class HorizontalMenu : public AbstractMenu {
    Q_OBJECT
public:
    HorizontalMenu(const QList<MenuItemData>& items, qreal height, Clock& clock,
        Callback onShow = {}, Callback onHide = {},
        const std::optional<MenuVars>& colours = std::nullopt, QGraphicsItem* parent = nullptr);

protected:
    QRectF hitBounds() override;
};
