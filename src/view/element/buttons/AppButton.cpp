#include "view/element/buttons/AppButton.h"

#include "view/element/icons/PictureFit.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>

namespace {

QGraphicsPixmapItem* pictureItem(const QImage& fitted)
{
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(fitted));
    item->setTransformationMode(Qt::SmoothTransformation);
    return item;
}

} // namespace

AppButton::AppButton(
    qreal size, Callback onTouch, Clock& clock, const QImage& picture, QGraphicsItem* parent)
    : AppButton(size, std::move(onTouch), clock,
        Picture { PictureFit::toSide(picture, size), picture }, parent)
{ }

AppButton::AppButton(qreal size, Callback onTouch, Clock& clock, const QString& resource,
    QGraphicsItem* parent, const Palette* ink)
    : AppButton(
        size, std::move(onTouch), clock,
        [&] {
            const QImage drawn = PictureFit::resourceToSide(resource, size, ink);
            return Picture { drawn, drawn };
        }(),
        parent)
{ }

AppButton::AppButton(
    qreal size, Callback onTouch, Clock& clock, const Picture& picture, QGraphicsItem* parent)
    : TouchButton(pictureItem(picture.shown), size, size, std::move(onTouch), clock, 0xFFFFFF,
        false, 0xCCCCCC, parent)
    , _image(picture.given)
{ }
