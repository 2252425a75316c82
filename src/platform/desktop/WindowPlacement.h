#pragma once

#include <QRect>
#include <QSettings>
#include <QSize>
#include <optional>

class QWidget;

// Where the window opens and how big: --size when given, else the size of the last run,
// else the default phone; never below the minimum and, when it was not asked for, never
// taller or wider than the screen's free area, so that the paging bar stays on screen.
// The position of the last run is used again while it lies on the screen. A window
// maximised at the end of a run opens maximised, and keeps its unmaximised size and
// position for when it is restored.
class WindowPlacement {
public:
    static constexpr const char* SIZE_KEY = "window/size";
    static constexpr const char* POSITION_KEY = "window/position";
    static constexpr const char* MAXIMIZED_KEY = "window/maximized";

    // 320x480 at 160 dpi, scaled with the density.
    static QSize minimumSize(qreal dpi);
    // The size to open at; `available` is the screen's free area (empty: unknown).
    static QSize startSize(const std::optional<QSize>& asked, const QSettings& settings,
        const QRect& available, qreal dpi);
    // Moves `window` to the remembered position when that lies within `available`.
    static void restorePosition(QWidget* window, const QSettings& settings, const QRect& available);
    // Where a window framed at `frame` (its client area at `client`) goes so that the
    // whole frame lies within `available`: as it is when it does (or `available` is
    // empty), else its client made smaller by what passes, never below `minimum`, and
    // the frame moved within. The frame's box, as QWidget::move() places it.
    static QRect frameWithin(
        const QRect& frame, const QRect& client, const QRect& available, const QSize& minimum);
    // Whether the last run ended maximised; never when a size is asked for this run.
    static bool startsMaximized(const QSettings& settings, bool sizeAsked);
    // Remembers the window's position for the next run, and its size unless that was
    // asked for this run only; for a maximised window, that it was, and the size it
    // is restored to (its position stays the last unmaximised one).
    static void remember(const QWidget* window, QSettings& settings, bool sizeAsked);
};
