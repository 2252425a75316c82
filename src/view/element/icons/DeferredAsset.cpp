#include "view/element/icons/DeferredAsset.h"

#include "view/element/icons/BitmapAsset.h"

#include <QPainter>

DeferredAsset::DeferredAsset(const QString& resource, QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    if (BitmapAsset::readSvg(resource, _svg)) {
        _size = _svg.defaultSize();
        return;
    }
    _pixmap = QPixmap::fromImage(BitmapAsset::loadImage(resource));
    _size = _pixmap.size();
    _drawn = true;
}

QRectF DeferredAsset::boundingRect() const
{
    return QRectF(QPointF(0, 0), _size);
}

void DeferredAsset::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    _drawn = true;
    if (_pixmap.isNull()) {
        // The renderer sets its own hints and restores the painter afterwards.
        _svg.render(painter, boundingRect());
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(QPointF(0, 0), _pixmap);
}
