#pragma once

#include <QImage>
#include <QString>

class QGraphicsItem;
class QGraphicsPixmapItem;
struct Palette;

// A picture of the app's resources fitted to a height by PictureFit::resourceToSide:
// an SVG drawn at that height, a raster shrunk when taller and never enlarged. Not
// itself on display; createItem() makes what is shown.
class AppIcon {
public:
    // An unreadable resource gives an empty picture. With `ink`, drawn in that palette's
    // picture colours.
    AppIcon(const QString& resource, qreal height, const Palette* ink = nullptr);

    QImage image() const { return _image; }

    // A new smoothed display item of the picture; the caller (or `parent`) owns it.
    QGraphicsPixmapItem* createItem(QGraphicsItem* parent = nullptr) const;

private:
    QImage _image;
};
