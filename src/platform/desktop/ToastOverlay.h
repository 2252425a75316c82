#pragma once

#include "platform/Timer.h"
#include "platform/Toast.h"

#include <QLabel>
#include <QPointer>

class Clock;

// The desktop's toast: a dark caption over the lower part of the window for SHORT_MS or
// LONG_MS, timed by the given clock. `<br/>` breaks the line; any other markup shows as
// typed. A new toast replaces the one on screen. The caption is a child of the window
// and goes with it; without a window nothing is shown. Its text and margins are fixed
// fractions of an inch (times the text zoom), so it keeps its physical size at any
// density; a line as wide as the window allows stays whole, and only longer ones wrap.
class ToastOverlay : public Toast {
public:
    // The caption's object name, by which assistive technology knows it for an alert.
    static constexpr const char* OBJECT_NAME = "toast";
    static constexpr qint64 SHORT_MS = 2000;
    static constexpr qint64 LONG_MS = 3500;

    static constexpr qreal TEXT_INCH = 0.1; // the text's pixel size, in inches
    static constexpr qreal PADDING_X_INCH = 0.1;
    static constexpr qreal PADDING_Y_INCH = 0.06;
    static constexpr qreal WINDOW_MARGIN_INCH = 0.1; // kept free at each side

    // `inch` is the screen's pixels per inch that every size derives from.
    ToastOverlay(QWidget* window, Clock& clock, qreal inch);

    void show(const QString& text, bool isShort) override;
    void setTextZoom(qreal zoom) override { _textZoom = zoom; }

    bool isShowing() const;
    QString text() const { return _text; } // the text last given
    QLabel* TEST_label() const { return _label; } // for tests only; null until the first toast

private:
    void createLabel();
    // The text's size and padding at the zoom now set.
    void sizeText();
    void place();

    QPointer<QWidget> _window;
    QPointer<QLabel> _label;
    qreal _inch;
    qreal _textZoom = 1;
    QString _text;
    Timer _hideTimer;
};
