#pragma once

#include <QRgb>
#include <QtGlobal>

class QGraphicsRectItem;

// Factory of drawn shapes for the widgets.
class SpriteGenerator {
public:
    // A new rectangle (0, 0, width, height), origin at its top-left corner, filled with
    // `colour` at fill opacity `alpha` (0..1) and no outline. It takes presses over its
    // whole area even when fully transparent. The caller owns it.
    static QGraphicsRectItem* getRectFilled(
        qreal width, qreal height, QRgb colour, qreal alpha = 1);
};
