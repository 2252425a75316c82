#pragma once

#include "view/element/menu/AbstractMenu.h"

// A drop-down column of equally wide items (as wide as the widest label + 0.1 inch,
// at least 0.7 inch), each `rowHeight` tall, labels at a small indent, grooved
// separators between them. Its box on the stage is measured once, at the first hit
// test on a stage: the menu is not expected to move after that.
class VerticalMenu : public AbstractMenu {
    Q_OBJECT
public:
    VerticalMenu(const QList<MenuItemData>& items, qreal rowHeight, Clock& clock,
        Callback onShow = {}, Callback onHide = {}, QGraphicsItem* parent = nullptr);

protected:
    QRectF hitBounds() override;

private:
    bool _measured = false;
};
