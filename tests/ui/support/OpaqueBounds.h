#pragma once

#include <QImage>
#include <QRect>

// The smallest box holding every pixel of `image` that is more than half opaque:
// where a picture's artwork lies. Empty for a blank image.
inline QRect opaqueBounds(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
