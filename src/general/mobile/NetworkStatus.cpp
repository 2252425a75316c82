#include "general/mobile/NetworkStatus.h"

#include "control/services/Config.h"
#include "platform/NetworkInterfaces.h"

bool NetworkStatus::available()
{
    const auto interfaces = Config::getInstance()->device().networkInterfaces().list();
    if (!interfaces)
        return false;
    for (const NetworkInterfaces::Interface& each : *interfaces) {
        if (each.active)
            return true;
    }
    return false;
}
