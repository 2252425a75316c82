#include "view/element/buttons/Logo.h"

Logo::Logo(qreal side, Callback onTouch, Clock& clock, QGraphicsItem* parent)
    : AppButton(side, std::move(onTouch), clock, QString::fromLatin1(LogoImg), parent)
{ }
