#include "platform/desktop/ToastOverlay.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QtMath>

namespace {

constexpr qreal CORNER_INCH = 0.075;

QStringList linesOf(const QString& text)
{
    static const QRegularExpression BREAK(
        QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    return text.split(BREAK);
}

// Only the line break is markup; everything else is escaped so that "<" or "&" in a
// message shows as typed.
QString toastMarkup(const QString& text)
{
    QStringList lines = linesOf(text);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return lines.join(QStringLiteral("<br/>"));
}

} // namespace

ToastOverlay::ToastOverlay(QWidget* window, Clock& clock, qreal inch)
    : _window(window)
    , _inch(inch)
    , _hideTimer(clock, SHORT_MS, false)
{ }

void ToastOverlay::show(const QString& text, bool isShort)
{
    if (!_window)
        return;
    if (!_label)
        createLabel();
    sizeText();
    _text = text;
    _label->setText(toastMarkup(text));
    _label->setAccessibleName(text.split(QStringLiteral("<br/>")).join(QLatin1Char(' ')));
    place();
    _label->show();
    _label->raise();
    // Screen readers speak it as they would a notification of the system's.
    QAccessibleEvent alert(_label.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);

    _hideTimer.setInterval(isShort ? SHORT_MS : LONG_MS);
    _hideTimer.start();
}

bool ToastOverlay::isShowing() const
{
    return _label && !_label->isHidden();
}

void ToastOverlay::createLabel()
{
    _label = new QLabel(_window);
    _label->setObjectName(QLatin1String(OBJECT_NAME));
    _label->setTextFormat(Qt::RichText);
    _label->setAlignment(Qt::AlignCenter);
    _label->setWordWrap(true);
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _label->setStyleSheet(QStringLiteral("QLabel { background: rgba(40, 40, 40, 220); color: "
                                         "white; border-radius: %1px; }")
                              .arg(qRound(CORNER_INCH * _inch)));
    QObject::connect(&_hideTimer, &Timer::timeout, _label.data(), &QLabel::hide);
}

void ToastOverlay::sizeText()
{
    const qreal textInch = _textZoom * _inch;
    QFont font = _label->font();
    font.setPixelSize(qMax(1, qRound(TEXT_INCH * textInch)));
    _label->setFont(font);
    const int padX = qRound(PADDING_X_INCH * textInch);
    const int padY = qRound(PADDING_Y_INCH * textInch);
    _label->setContentsMargins(padX, padY, padX, padY);
}

void ToastOverlay::place()
{
    // The label's own word-wrapped size hint aims at a pleasing shape and breaks
    // short sentences in two; the widest line decides instead.
    const QFontMetricsF metrics(_label->font());
    qreal widest = 0;
    for (const QString& line : linesOf(_text))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const QMargins padding = _label->contentsMargins();
    const int room = qMax(1, _window->width() - 2 * qRound(WINDOW_MARGIN_INCH * _inch));
    const int width = qMin(room, qCeil(widest) + 1 + padding.left() + padding.right());
    _label->resize(width, _label->heightForWidth(width));
    _label->move((_window->width() - width) / 2, _window->height() * 4 / 5 - _label->height() / 2);
}
