#include "view/element/buttons/Logo.h"

Logo::Logo(qreal side, Callback onTouch, QGraphicsItem* parent)
    : AppButton(side, std::move(onTouch), QString::fromLatin1(LogoImg), parent)
{ }
