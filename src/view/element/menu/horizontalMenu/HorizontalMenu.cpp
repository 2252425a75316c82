#include "view/element/menu/horizontalMenu/HorizontalMenu.h"

#include "general/DoubleLine.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/menu/MenuItem.h"

namespace {
constexpr QRgb SEPARATOR_DARK = 0x454545;
constexpr QRgb SEPARATOR_LIGHT = 0x898989;
constexpr qreal SEPARATOR_OPACITY = 0.3;
} // namespace

HorizontalMenu::HorizontalMenu(const QList<MenuItemData>& items, qreal height, Clock& clock,
    Callback onShow, Callback onHide, const std::optional<MenuVars>& colours, QGraphicsItem* parent)
    : AbstractMenu(items, height, clock, std::move(onShow), std::move(onHide), parent)
{
    const MenuVars vars = colours.value_or(MenuVars {});
    qreal x = 0;
    QList<qreal> edges;
    for (const auto& item : _items) {
        item->activate(item->textWidth(), height, false, vars.bckgColor, vars.touchColor);
        TouchButton* button = item->btn();
        button->setPos(x, 0);
        edges.append(x);
        x += button->nominalWidth();
    }
    // Rules after all items, so that no item's background covers them.
    for (int i = 1; i < edges.size(); ++i) {
        auto* line = new DoubleLine(
            height, QString::fromLatin1(DoubleLine::VERTICAL), SEPARATOR_DARK, SEPARATOR_LIGHT);
        line->setParentItem(this);
        line->setPos(edges.at(i), 0);
        line->setOpacity(SEPARATOR_OPACITY);
    }
    setMenuSize(x, height);
}

QRectF HorizontalMenu::hitBounds()
{
    _bounds = measureBounds();
    return _bounds;
}
