#pragma once

#include <QGraphicsPixmapItem>
#include <QRgb>

// A title bar drawn once into a raster: a light grey band with a white rule along its
// lower edge and a soft grey shadow falling 15 px below it. The raster is
// width x (height + 15) px, transparent beneath the band.
class Bar : public QGraphicsPixmapItem {
public:
    static constexpr QRgb BAND_COLOUR = 0xEDEBEE;
    static constexpr QRgb RULE_COLOUR = 0xFFFFFF;
    static constexpr QRgb SHADOW_COLOUR = 0x8A8A8A;
    static constexpr int SHADOW_ROOM = 15;

    Bar(qreal width, qreal height, QGraphicsItem* parent = nullptr);

    // The band's height as given, not the raster's: layouts below ignore the shadow.
    qreal height() const { return _height; }

private:
    qreal _height;
};
