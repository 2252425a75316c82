#pragma once

#include "view/element/menu/MenuItemData.h"

#include <QList>
#include <functional>

// The settings of an options menu.
struct OptionsMenuVars {
    qreal buttonHeight = 0; // side of the square options button
    qreal menuRowHeight = 0; // height of each drop-down row
    QList<MenuItemData> menuData; // the items, top to bottom
    std::function<void()> onMenuShow; // the menu opened (may be empty)
    std::function<void()> onMenuHide; // the menu closed (may be empty)
};
