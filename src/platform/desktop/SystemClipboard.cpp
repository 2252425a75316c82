#include "platform/desktop/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QClipboard* systemClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

void SystemClipboard::setText(const QString& text)
{
    if (QClipboard* clipboard = systemClipboard()) {
        clipboard->setText(text, QClipboard::Clipboard);
        return;
    }
    _fallback = text;
}

QString SystemClipboard::text() const
{
    if (const QClipboard* clipboard = systemClipboard())
        return clipboard->text(QClipboard::Clipboard);
    return _fallback;
}
