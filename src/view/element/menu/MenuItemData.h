#pragma once

#include <QString>
#include <functional>

// One menu item: its caption and the action a tap runs. Without a callback the item
// is an inert caption. Read-only after construction.
class MenuItemData {
public:
    using Callback = std::function<void()>;

    MenuItemData(const QString& label, Callback callback = {})
        : _label(label)
        , _callback(std::move(callback))
    { }

    const QString& label() const { return _label; }
    const Callback& callback() const { return _callback; }

private:
    QString _label;
    Callback _callback;
};
