#pragma once

#include <QString>

// The phone's toast: a short message over the app for a moment. `<br/>` in the text
// is a line break.
class Toast {
public:
    virtual ~Toast() = default;
    virtual void show(const QString& text, bool isShort) = 0;
    // The text of the toasts shown from now on at the given zoom of its size (1: as
    // designed); a toast whose text the system sizes ignores it.
    virtual void setTextZoom(qreal) { }
};
