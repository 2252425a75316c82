#pragma once

#include "platform/AlertDialog.h"

#include <QPointer>
#include <QWidget>

// The desktop's alert: a window-modal QMessageBox over the given window with one button
// per label, in order (the first accepts, the others reject). ask() returns at once; the
// answer comes when the box closes, and the box deletes itself.
class MessageBoxAlert : public AlertDialog {
public:
    explicit MessageBoxAlert(QWidget* window)
        : _window(window)
    { }

    void ask(const QString& title, const QString& message, const QStringList& buttons,
        Answer answer) override;

private:
    QPointer<QWidget> _window;
};
