#include "view/element/icons/AppIcon.h"

#include "view/element/icons/PictureFit.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>

AppIcon::AppIcon(const QString& resource, qreal height, const Palette* ink)
    : _image(PictureFit::resourceToSide(resource, height, ink))
{ }

QGraphicsPixmapItem* AppIcon::createItem(QGraphicsItem* parent) const
{
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(_image), parent);
    item->setTransformationMode(Qt::SmoothTransformation);
    return item;
}
