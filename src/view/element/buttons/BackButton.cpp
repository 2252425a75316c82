#include "view/element/buttons/BackButton.h"

BackButton::BackButton(qreal size, Callback onTouch, QGraphicsItem* parent)
    : AppButton(size, std::move(onTouch), QString::fromLatin1(SearchImg), parent)
{ }
