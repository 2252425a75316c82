#include "control/Vibrate.h"

#include "control/Config.h"
#include "platform/Vibrator.h"

void Vibrate::start()
{
    Vibrator* vibrator = Config::getInstance()->device().vibrator();
    if (!vibrator)
        return;
    vibrator->vibrate(DURATION_MS);
}
