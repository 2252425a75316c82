#include "view/element/buttons/OptionsButton.h"

OptionsButton::OptionsButton(qreal side, Callback onTouch, QGraphicsItem* parent)
    : AppButton(side, std::move(onTouch), QString::fromLatin1(SearchImg), parent)
{ }
