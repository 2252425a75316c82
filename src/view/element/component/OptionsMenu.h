#pragma once

#include "platform/DisplayContainer.h"
#include "view/element/menu/OptionsMenuVars.h"

#include <QPointer>

class Clock;
class OptionsButton;
class VerticalMenu;

// An options button with the drop-down menu it opens and closes. Its origin is its
// right edge: the button lies left of it, the menu under the button, 10 px further
// in. While open on a page with no press handler of its own, a press elsewhere on
// the page closes it (the press still reaches its target). Show and hide callbacks
// and the page handler run only while it sits in a page (a DisplayContainer parent).
class OptionsMenu : public DisplayContainer {
    Q_OBJECT
public:
    // The button and the menu's fades run on `clock`, which must outlive them.
    OptionsMenu(const OptionsMenuVars& vars, Clock& clock, QGraphicsItem* parent = nullptr);

    void toggleVisibility();
    void show();
    void hide();
    bool isShown() const;

    VerticalMenu* menu() const { return _menu; }
    OptionsButton* optionsButton() const { return _options; }

private:
    DisplayContainer* page() const;
    void onMenuShown();
    void onMenuHidden();
    void onPagePressed();
    void removePressHandler();

    OptionsMenuVars _vars;
    VerticalMenu* _menu;
    OptionsButton* _options;
    QPointer<DisplayContainer> _handlerPage;
    int _pressHandler = 0;
};
