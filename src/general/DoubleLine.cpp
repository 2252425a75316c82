#include "general/DoubleLine.h"

#include <QImage>
#include <QPixmap>
#include <QtMath>

DoubleLine::DoubleLine(qreal length, const QString& orientation, QRgb firstColour,
    QRgb secondColour, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , _vertical(orientation == QLatin1String(VERTICAL))
{
    const int along = qMax(0, qCeil(length));
    if (along == 0)
        return;
    QImage raster(_vertical ? 2 : along, _vertical ? along : 2, QImage::Format_RGB32);
    const QRgb first = 0xFF000000 | firstColour;
    const QRgb second = 0xFF000000 | secondColour;
    for (int i = 0; i < along; ++i) {
        if (_vertical) {
            raster.setPixel(0, i, first);
            raster.setPixel(1, i, second);
        } else {
            raster.setPixel(i, 0, first);
            raster.setPixel(i, 1, second);
        }
    }
    setPixmap(QPixmap::fromImage(raster));
}
