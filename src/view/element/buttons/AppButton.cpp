#include "view/element/buttons/AppButton.h"

#include "view/element/icons/PictureFit.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>

namespace {

QGraphicsPixmapItem* fittedPicture(const QImage& picture, qreal side)
{
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(PictureFit::toSide(picture, side)));
    item->setTransformationMode(Qt::SmoothTransformation);
    return item;
}

} // namespace

AppButton::AppButton(
    qreal size, Callback onTouch, Clock& clock, const QImage& picture, QGraphicsItem* parent)
    : TouchButton(fittedPicture(picture, size), size, size, std::move(onTouch), clock, 0xFFFFFF,
        false, 0xCCCCCC, parent)
    , _image(picture)
{ }
