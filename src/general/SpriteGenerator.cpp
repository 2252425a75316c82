#include "general/SpriteGenerator.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsRectItem>
#include <QPen>

QGraphicsRectItem* SpriteGenerator::getRectFilled(
    qreal width, qreal height, QRgb colour, qreal alpha)
{
    auto* rect = new QGraphicsRectItem(0, 0, width, height);
    QColor fill(colour);
    fill.setAlphaF(float(qBound<qreal>(0, alpha, 1)));
    rect->setBrush(fill);
    rect->setPen(Qt::NoPen);
    return rect;
}
