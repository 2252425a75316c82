#pragma once

#include <QGraphicsPixmapItem>
#include <QRgb>
#include <QString>

// A grooved rule: two 1 px lines side by side, the first colour at offset 0 and the
// second at offset 1, drawn once into an opaque raster of 2 x length (vertical) or
// length x 2 px (horizontal).
class DoubleLine : public QGraphicsPixmapItem {
public:
    static constexpr const char* VERTICAL = "vertical";
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr QRgb FIRST_COLOUR = 0xAAAAAA;
    static constexpr QRgb SECOND_COLOUR = 0xFFFFFF;

    // Any orientation other than "vertical" draws a horizontal line. A length below
    // 1 px gives an empty raster.
    explicit DoubleLine(qreal length, const QString& orientation = QString::fromLatin1(VERTICAL),
        QRgb firstColour = FIRST_COLOUR, QRgb secondColour = SECOND_COLOUR,
        QGraphicsItem* parent = nullptr);

    bool isVertical() const { return _vertical; }

private:
    bool _vertical;
};
