#include "platform/desktop/ToastOverlay.h"

#include <QRegularExpression>

namespace {

// Only the line break is markup; everything else is escaped so that "<" or "&" in a
// message shows as typed.
QString toastMarkup(const QString& text)
{
    static const QRegularExpression BREAK(
        QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    QStringList lines = text.split(BREAK);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return lines.join(QStringLiteral("<br/>"));
}

} // namespace

ToastOverlay::ToastOverlay(QWidget* window, Clock& clock)
    : _window(window)
    , _hideTimer(clock, SHORT_MS, false)
{ }

void ToastOverlay::show(const QString& text, bool isShort)
{
    if (!_window)
        return;
    if (!_label) {
        _label = new QLabel(_window);
        _label->setTextFormat(Qt::RichText);
        _label->setAlignment(Qt::AlignCenter);
        _label->setWordWrap(true);
        _label->setAttribute(Qt::WA_TransparentForMouseEvents);
        _label->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(40, 40, 40, 220); color: white; border-radius: 12px;"
            " padding: 10px 16px; }"));
        QObject::connect(&_hideTimer, &Timer::timeout, _label.data(), &QLabel::hide);
    }
    _text = text;
    _label->setText(toastMarkup(text));
    place();
    _label->show();
    _label->raise();

    _hideTimer.setInterval(isShort ? SHORT_MS : LONG_MS);
    _hideTimer.start();
}

bool ToastOverlay::isShowing() const
{
    return _label && !_label->isHidden();
}

void ToastOverlay::place()
{
    _label->setMaximumWidth(qMax(1, _window->width() * 4 / 5));
    _label->adjustSize();
    const QSize size = _label->size();
    _label->move(
        (_window->width() - size.width()) / 2, _window->height() * 4 / 5 - size.height() / 2);
}
