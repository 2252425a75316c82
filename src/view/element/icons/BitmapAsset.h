#pragma once

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QString>

class QSvgRenderer;
struct Palette;

// A picture of the app's embedded resources on display, drawn smoothed.
class BitmapAsset : public QGraphicsPixmapItem {
public:
    // An unknown or unreadable resource gives an empty picture, never a failure.
    explicit BitmapAsset(const QString& resource, QGraphicsItem* parent = nullptr);

    // The pixels of a resource: an SVG rendered at its natural size onto a transparent
    // raster, any other picture as stored. Null when the resource cannot be read.
    static QImage loadImage(const QString& resource);

    // Reads an SVG resource into `renderer` without drawing it, for pictures drawn
    // later; with `ink`, in that palette's picture colours (PictureInk). False when the
    // resource is no SVG, cannot be read or has no size.
    static bool readSvg(
        const QString& resource, QSvgRenderer& renderer, const Palette* ink = nullptr);
    // The pixels of an SVG read by readSvg, exactly as loadImage makes them.
    static QImage render(QSvgRenderer& renderer);
};
