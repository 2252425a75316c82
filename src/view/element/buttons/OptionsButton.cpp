#include "view/element/buttons/OptionsButton.h"

#include "control/services/Config.h"

OptionsButton::OptionsButton(qreal side, Callback onTouch, Clock& clock, QGraphicsItem* parent)
    : AppButton(side, std::move(onTouch), clock, QString::fromLatin1(SearchImg), parent,
        &Config::getInstance()->palette())
{ }
