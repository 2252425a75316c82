#pragma once

#include <QImage>
#include <QString>

struct Palette;

// The one rule by which pictures meet their square: a raster is never enlarged, and a
// picture taller than the side is shrunk to the side's height.
class PictureFit {
public:
    // A picture no taller than `side` comes back unchanged. A taller one is scaled by
    // side / height in both directions onto a new transparent side x side raster; what
    // a wide picture has beyond the square's right edge is lost.
    static QImage toSide(const QImage& picture, qreal side);

    // A picture resource on its square. An SVG is drawn at the side's height (larger or
    // smaller than its artwork, never a stretched raster) onto a transparent side x side
    // raster, cut at the right edge like toSide; any other picture goes through
    // toSide. Null when the resource cannot be read. With `ink`, an SVG is drawn in that
    // palette's picture colours.
    static QImage resourceToSide(
        const QString& resource, qreal side, const Palette* ink = nullptr);

    // A picture resource at `height`, its whole width kept in proportion: an SVG drawn
    // at that height (a frame strip stays one strip), any other picture through the
    // same never-enlarge rule, shrunk when taller. Null when the resource cannot be read.
    // `ink` as for resourceToSide.
    static QImage resourceAtHeight(
        const QString& resource, qreal height, const Palette* ink = nullptr);
};
