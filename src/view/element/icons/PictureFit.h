#pragma once

#include <QImage>

// The one rule by which pictures meet their square: never enlarged, and a picture
// taller than the side shrunk to the side's height.
class PictureFit {
public:
    // A picture no taller than `side` comes back unchanged. A taller one is scaled by
    // side / height in both directions onto a new transparent side x side raster; what
    // a wide picture has beyond the square's right edge is lost.
    static QImage toSide(const QImage& picture, qreal side);
};
