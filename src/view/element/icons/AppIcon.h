#pragma once

#include <QImage>
#include <QString>

class QGraphicsItem;
class QGraphicsPixmapItem;

// A picture of the app's resources fitted to a height by PictureFit::resourceToSide:
// an SVG drawn at that height, a raster shrunk when taller and never enlarged. Not
// itself on display; createItem() makes what is shown.
class AppIcon {
public:
    // An unreadable resource gives an empty picture.
    AppIcon(const QString& resource, qreal height);

    QImage image() const { return _image; }

    // A new smoothed display item of the picture; the caller (or `parent`) owns it.
    QGraphicsPixmapItem* createItem(QGraphicsItem* parent = nullptr) const;

private:
    QImage _image;
};
