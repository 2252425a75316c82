/*
 * Asks for a fresh interface list on each call and stops at the first active entry, so an empty
 * list gives false.
 */
#include "general/mobile/NetworkStatus.h"

#include "platform/NetworkInterfaces.h"

NetworkStatus::NetworkStatus(const NetworkInterfaces& interfaces)
    : _interfaces(interfaces)
{ }

bool NetworkStatus::available() const
{
    const auto interfaces = _interfaces.list();
    if (!interfaces)
        return false;
    for (const NetworkInterfaces::Interface& each : *interfaces) {
        if (each.active)
            return true;
    }
    return false;
}
