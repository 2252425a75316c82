#pragma once

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QString>

// A picture of the app's embedded resources on display, drawn smoothed.
class BitmapAsset : public QGraphicsPixmapItem {
public:
    // An unknown or unreadable resource gives an empty picture, never a failure.
    explicit BitmapAsset(const QString& resource, QGraphicsItem* parent = nullptr);

    // The pixels of a resource: an SVG rendered at its natural size onto a transparent
    // raster, any other picture as stored. Null when the resource cannot be read.
    static QImage loadImage(const QString& resource);
};
