#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QSvgRenderer>

// A picture of the app's embedded resources on display, drawn smoothed like a
// BitmapAsset, whose SVG is rendered only when the item is first painted: a picture
// that is never shown costs reading its size, not drawing it (the splash's text
// needs fonts of its own). Any other picture is read at once. Hit-tested as its box.
class DeferredAsset : public QGraphicsItem {
public:
    // An unknown or unreadable resource gives an empty picture, never a failure.
    explicit DeferredAsset(const QString& resource, QGraphicsItem* parent = nullptr);

    // The picture's natural size, known before it is rendered; empty when unreadable.
    QSizeF size() const { return _size; }
    // Whether the picture's pixels have been made.
    bool isRendered() const { return !_pending; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSvgRenderer _svg;
    QPixmap _pixmap;
    QSizeF _size;
    bool _pending = false; // the SVG is read but not yet rendered
};
