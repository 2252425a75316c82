#include "control/services/Vibrate.h"

#include "control/services/Config.h"
#include "platform/Vibrator.h"

void Vibrate::start()
{
    Vibrator* vibrator = Config::getInstance()->device().vibrator();
    if (!vibrator)
        return;
    vibrator->vibrate(DURATION_MS);
}
