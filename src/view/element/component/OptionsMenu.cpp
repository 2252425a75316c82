#include "view/element/component/OptionsMenu.h"

#include "view/element/buttons/OptionsButton.h"
#include "view/element/menu/verticalMenu/VerticalMenu.h"

namespace {
constexpr qreal MENU_RIGHT_MARGIN = 10;
} // namespace

OptionsMenu::OptionsMenu(const OptionsMenuVars& vars, Clock& clock, QGraphicsItem* parent)
    : DisplayContainer(parent)
    , _vars(vars)
{
    const qreal side = _vars.buttonHeight;
    _options = new OptionsButton(
        side, [this] { toggleVisibility(); }, clock);
    _options->setParentItem(this);
    _options->setPos(-side, 0);

    _menu = new VerticalMenu(
        _vars.menuData, _vars.menuRowHeight, clock, [this] { onMenuShown(); },
        [this] { onMenuHidden(); }, this);
    _menu->setPos(-_menu->menuWidth() - MENU_RIGHT_MARGIN, side + 1);
    _menu->setVisible(false);
}

void OptionsMenu::toggleVisibility()
{
    _menu->toggleVisibility();
}

void OptionsMenu::show()
{
    _menu->show();
}

void OptionsMenu::hide()
{
    _menu->hide();
}

bool OptionsMenu::isShown() const
{
    return _menu->isShown();
}

DisplayContainer* OptionsMenu::page() const
{
    QGraphicsObject* parent = parentObject();
    return parent ? qobject_cast<DisplayContainer*>(parent) : nullptr;
}

void OptionsMenu::onMenuShown()
{
    DisplayContainer* onPage = page();
    if (!onPage)
        return;
    if (!onPage->hasPressHandler()) {
        // Guarded: the page may outlive the menu, and a page deleting its children
        // cannot take the handler back from it in time.
        _pressHandler = onPage->addPressHandler([self = QPointer<OptionsMenu>(this)] {
            if (self)
                self->onPagePressed();
        });
        _handlerPage = onPage;
    }
    if (_vars.onMenuShow)
        _vars.onMenuShow();
}

void OptionsMenu::onMenuHidden()
{
    // The handler sits on the page it was given to, which need not be the parent now.
    removePressHandler();
    if (!page())
        return;
    if (_vars.onMenuHide)
        _vars.onMenuHide();
}

void OptionsMenu::onPagePressed()
{
    if (!_menu->hitTest() && !_options->hitTest())
        _menu->hide();
}

void OptionsMenu::removePressHandler()
{
    if (_handlerPage && _pressHandler != 0)
        _handlerPage->removePressHandler(_pressHandler);
    _pressHandler = 0;
    _handlerPage.clear();
}
