#include "control/services/ConfirmationDialog.h"

#include "control/services/Config.h"
#include "platform/AlertDialog.h"

#include <QStringList>

ConfirmationDialog::ConfirmationDialog(
    const QString& msg, const QString& title, Callback onConfirm, Callback onCancel)
    : _onConfirm(std::move(onConfirm))
    , _onCancel(std::move(onCancel))
    , _msg(msg)
    , _title(title)
{ }

void ConfirmationDialog::show() const
{
    AlertDialog* alert = Config::getInstance()->device().alert();
    if (!alert)
        return;
    const QStringList buttons { QString::fromLatin1(OK_LABEL), QString::fromLatin1(CANCEL_LABEL) };
    alert->ask(_title, _msg, buttons, [onConfirm = _onConfirm, onCancel = _onCancel](int index) {
        const Callback& chosen = index == 0 ? onConfirm : onCancel;
        if (chosen)
            chosen();
    });
}
