#include "view/element/buttons/Logo.h"

#include "view/element/icons/BitmapAsset.h"

Logo::Logo(qreal side, Callback onTouch, Clock& clock, QGraphicsItem* parent)
    : AppButton(side, std::move(onTouch), clock,
        BitmapAsset::loadImage(QString::fromLatin1(LogoImg)), parent)
{ }
