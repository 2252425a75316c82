#include "view/element/component/Spinner.h"

#include "control/services/Config.h"
#include "view/element/icons/PictureFit.h"

Spinner::Spinner(qreal height, Clock& clock, QGraphicsItem* parent)
    : SpriteAnimation(PictureFit::resourceAtHeight(
                          QString::fromLatin1(SpinnerImage), height, &Config::getInstance()->palette()),
        FRAME_MS, FRAME_COUNT, clock, parent)
{ }
