#include "view/element/buttons/OptionsButton.h"

#include "view/element/icons/BitmapAsset.h"

OptionsButton::OptionsButton(qreal side, Callback onTouch, Clock& clock, QGraphicsItem* parent)
    : AppButton(side, std::move(onTouch), clock,
        BitmapAsset::loadImage(QString::fromLatin1(SearchImg)), parent)
{ }
