#include "view/element/buttons/BackButton.h"

#include "control/services/Config.h"

BackButton::BackButton(qreal size, Callback onTouch, Clock& clock, QGraphicsItem* parent)
    : AppButton(size, std::move(onTouch), clock, QString::fromLatin1(SearchImg), parent,
        &Config::getInstance()->palette())
{ }
