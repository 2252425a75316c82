#include "view/element/menu/verticalMenu/VerticalMenu.h"

#include "general/DoubleLine.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/menu/MenuItem.h"

namespace {
constexpr QRgb SEPARATOR_DARK = 0x454545;
constexpr QRgb SEPARATOR_LIGHT = 0x898989;
constexpr qreal SEPARATOR_OPACITY = 0.4;
} // namespace

VerticalMenu::VerticalMenu(const QList<MenuItemData>& items, qreal rowHeight, Clock& clock,
    Callback onShow, Callback onHide, QGraphicsItem* parent)
    : AbstractMenu(items, rowHeight, clock, std::move(onShow), std::move(onHide), parent)
{
    qreal widest = 0;
    for (const auto& item : _items)
        widest = qMax(widest, item->textWidth());

    qreal itemWidth = 0;
    qreal y = 0;
    for (const auto& item : _items) {
        item->activate(widest, rowHeight);
        TouchButton* button = item->btn();
        button->setPos(0, y);
        button->setAlign(QString::fromLatin1(TouchButton::ALIGN_RIGHT));
        itemWidth = button->nominalWidth();
        y += rowHeight;
    }

    for (int k = 1; k < itemCount(); ++k) {
        auto* line = new DoubleLine(itemWidth, QString::fromLatin1(DoubleLine::HORIZONTAL),
            SEPARATOR_DARK, SEPARATOR_LIGHT);
        line->setParentItem(this);
        line->setPos(0, k * rowHeight - 1);
        line->setOpacity(SEPARATOR_OPACITY);
    }
    setMenuSize(itemWidth, y);
}

QRectF VerticalMenu::hitBounds()
{
    // Measured at the first test rather than on landing on the stage: pages are put
    // on the stage mid-slide, and position their menus after adding them.
    if (!_measured) {
        _bounds = measureBounds();
        _measured = true;
    }
    return _bounds;
}
