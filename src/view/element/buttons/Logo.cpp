#include "view/element/buttons/Logo.h"

#include "view/element/icons/BitmapAsset.h"

Logo::Logo(qreal side, Callback onTouch, QGraphicsItem* parent)
    : AppButton(
        side, std::move(onTouch), BitmapAsset::loadImage(QString::fromLatin1(LogoImg)), parent)
{ }
