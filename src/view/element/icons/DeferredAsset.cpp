#include "view/element/icons/DeferredAsset.h"

#include "view/element/icons/BitmapAsset.h"

#include <QPainter>

DeferredAsset::DeferredAsset(const QString& resource, QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    if (BitmapAsset::readSvg(resource, _svg)) {
        _size = _svg.defaultSize();
        _pending = true;
        return;
    }
    _pixmap = QPixmap::fromImage(BitmapAsset::loadImage(resource));
    _size = _pixmap.size();
}

QRectF DeferredAsset::boundingRect() const
{
    return QRectF(QPointF(0, 0), _size);
}

void DeferredAsset::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_pending) {
        _pending = false;
        _pixmap = QPixmap::fromImage(BitmapAsset::render(_svg));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(QPointF(0, 0), _pixmap);
}
