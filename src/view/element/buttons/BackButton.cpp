#include "view/element/buttons/BackButton.h"

#include "view/element/icons/BitmapAsset.h"

BackButton::BackButton(qreal size, Callback onTouch, Clock& clock, QGraphicsItem* parent)
    : AppButton(size, std::move(onTouch), clock,
        BitmapAsset::loadImage(QString::fromLatin1(SearchImg)), parent)
{ }
