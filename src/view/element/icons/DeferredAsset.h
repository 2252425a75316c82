#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QSvgRenderer>

// A picture of the app's embedded resources on display, drawn smoothed like a
// BitmapAsset. An SVG is read at once but drawn straight onto each frame that paints
// it, so that it costs no drawing until it is shown and keeps no pixels of its own (the
// splash, full-screen, is painted a few times and held in memory while the app starts
// beneath it). Any other picture is read into pixels at once. Hit-tested as its box.
class DeferredAsset : public QGraphicsItem {
public:
    // An unknown or unreadable resource gives an empty picture, never a failure.
    explicit DeferredAsset(const QString& resource, QGraphicsItem* parent = nullptr);

    // The picture's natural size, known before it is drawn; empty when unreadable.
    QSizeF size() const { return _size; }
    // Whether the picture has been drawn onto a frame (or is pixels already).
    bool isRendered() const { return _drawn; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSvgRenderer _svg;
    QPixmap _pixmap; // for a picture that is not an SVG
    QSizeF _size;
    bool _drawn = false;
};
