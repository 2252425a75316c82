#include "platform/desktop/WindowPlacement.h"

#include <QWidget>

namespace {

constexpr QSize DEFAULT_SIZE(480, 800);
constexpr QSize MINIMUM_AT_160(320, 480);

} // namespace

QSize WindowPlacement::minimumSize(qreal dpi)
{
    const qreal scale = dpi > 0 ? dpi / 160 : 1;
    return (QSizeF(MINIMUM_AT_160) * scale).toSize();
}

QSize WindowPlacement::startSize(const std::optional<QSize>& asked, const QSettings& settings,
    const QRect& available, qreal dpi)
{
    if (asked)
        return *asked;
    QSize size = settings.value(QLatin1String(SIZE_KEY), DEFAULT_SIZE).toSize();
    if (!size.isValid())
        size = DEFAULT_SIZE;
    if (!available.isEmpty())
        size = size.boundedTo(available.size());
    return size.expandedTo(minimumSize(dpi));
}

void WindowPlacement::restorePosition(
    QWidget* window, const QSettings& settings, const QRect& available)
{
    const QVariant stored = settings.value(QLatin1String(POSITION_KEY));
    if (!stored.isValid())
        return;
    const QPoint position = stored.toPoint();
    if (available.contains(QRect(position, window->size())))
        window->move(position);
}

QRect WindowPlacement::frameWithin(
    const QRect& frame, const QRect& client, const QRect& available, const QSize& minimum)
{
    if (available.isEmpty() || available.contains(frame))
        return frame;
    const QSize border = frame.size() - client.size();
    const QSize size = client.size().boundedTo(available.size() - border).expandedTo(minimum);
    QRect moved(frame.topLeft(), size + border);
    // Right and bottom first, so that a frame larger than the area keeps its top left.
    if (moved.right() > available.right())
        moved.moveRight(available.right());
    if (moved.bottom() > available.bottom())
        moved.moveBottom(available.bottom());
    if (moved.left() < available.left())
        moved.moveLeft(available.left());
    if (moved.top() < available.top())
        moved.moveTop(available.top());
    return moved;
}

bool WindowPlacement::startsMaximized(const QSettings& settings, bool sizeAsked)
{
    return !sizeAsked && settings.value(QLatin1String(MAXIMIZED_KEY), false).toBool();
}

void WindowPlacement::remember(const QWidget* window, QSettings& settings, bool sizeAsked)
{
    const bool maximized = window->isMaximized() || window->isFullScreen();
    if (!sizeAsked)
        settings.setValue(QLatin1String(MAXIMIZED_KEY), maximized);
    if (!maximized) {
        if (!sizeAsked)
            settings.setValue(QLatin1String(SIZE_KEY), window->size());
        settings.setValue(QLatin1String(POSITION_KEY), window->pos());
        return;
    }
    // The screen-filling size is the window manager's; the user's is the one it
    // goes back to. A window maximised from the start has none yet.
    const QSize restored = window->normalGeometry().size();
    if (!sizeAsked && restored.isValid())
        settings.setValue(QLatin1String(SIZE_KEY), restored);
}
