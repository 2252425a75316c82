#include "view/element/buttons/BackButton.h"

#include "view/element/icons/BitmapAsset.h"

BackButton::BackButton(qreal size, Callback onTouch, QGraphicsItem* parent)
    : AppButton(
        size, std::move(onTouch), BitmapAsset::loadImage(QString::fromLatin1(SearchImg)), parent)
{ }
