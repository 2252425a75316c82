#pragma once

#include "platform/Timer.h"
#include "platform/Toast.h"

#include <QLabel>
#include <QPointer>

class Clock;

// The desktop's toast: a dark caption over the lower part of the window for SHORT_MS or
// LONG_MS, timed by the given clock. `<br/>` breaks the line; any other markup shows as
// typed. A new toast replaces the one on screen. The caption is a child of the window
// and goes with it; without a window nothing is shown.
class ToastOverlay : public Toast {
public:
    static constexpr qint64 SHORT_MS = 2000;
    static constexpr qint64 LONG_MS = 3500;

    ToastOverlay(QWidget* window, Clock& clock);

    void show(const QString& text, bool isShort) override;

    bool isShowing() const;
    QString text() const { return _text; } // the text last given
    QLabel* label() const { return _label; } // for tests; null until the first toast

private:
    void place();

    QPointer<QWidget> _window;
    QPointer<QLabel> _label;
    QString _text;
    Timer _hideTimer;
};
