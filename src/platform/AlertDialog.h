#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A native alert. The answer arrives later, on the app thread: the index of the
// button that closed it, or -1 when it was closed any other way.
class AlertDialog {
public:
    using Answer = std::function<void(int buttonIndex)>;
    virtual ~AlertDialog() = default;
    virtual void ask(const QString& title, const QString& message, const QStringList& buttons,
                     Answer answer) = 0;
};
