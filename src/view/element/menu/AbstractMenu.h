#pragma once

#include "platform/DisplayContainer.h"
#include "view/element/menu/MenuItemData.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class Clock;
class MenuItem;
class Tween;

// A pop-up menu of touch buttons: hidden or shown, with a 0.1 s fade each way on the
// app clock. The state changes at once and the callbacks run at once; a new fade
// replaces one still running, whose end (turning invisible) then never comes. A
// hidden menu's items take no press, also while it fades out. Subclasses lay the
// items out. Owners make the menu invisible when adding it.
class AbstractMenu : public DisplayContainer {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    static constexpr qint64 FADE_MS = 100;

    // `onShow` / `onHide` may be empty. `rowHeight` is not read here: each subclass
    // lays its items out from the height it is given itself. The menu owns its items
    // and their buttons. Fades and the buttons run on `clock`, which must outlive the
    // menu.
    AbstractMenu(const QList<MenuItemData>& items, qreal rowHeight, Clock& clock, Callback onShow,
        Callback onHide, QGraphicsItem* parent = nullptr);
    ~AbstractMenu() override;

    void toggleVisibility();
    void show(); // shown already: nothing, no callback
    void hide(); // hidden already: nothing, no callback
    bool isShown() const { return _isShown; }

    // Shown, on a stage, and the pointer inside the menu's box on the stage.
    bool hitTest();

    // The box the items take, from the menu's origin.
    qreal menuWidth() const { return _width; }
    qreal menuHeight() const { return _height; }
    int itemCount() const { return int(_items.size()); }
    MenuItem& item(int index) const { return *_items.at(size_t(index)); }

protected:
    // The menu's box on the stage as the hit test uses it.
    virtual QRectF hitBounds() = 0;
    QRectF measureBounds() const;
    void setMenuSize(qreal width, qreal height);

    std::vector<std::unique_ptr<MenuItem>> _items;
    QRectF _bounds;

private:
    void fade(qreal from, qreal to, std::function<void()> onComplete);

    bool _isShown = false;
    Callback _onShow;
    Callback _onHide;
    Tween* _tween;
    qreal _width = 0;
    qreal _height = 0;
};
