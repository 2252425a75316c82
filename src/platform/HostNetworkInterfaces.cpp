#include "platform/HostNetworkInterfaces.h"

#include <QNetworkInterface>

std::optional<QList<NetworkInterfaces::Interface>> HostNetworkInterfaces::list() const
{
    const QList<QNetworkInterface> found = QNetworkInterface::allInterfaces();
    // Every machine has at least loopback: nothing at all means the query failed.
    if (found.isEmpty())
        return std::nullopt;
    QList<Interface> interfaces;
    interfaces.reserve(found.size());
    for (const QNetworkInterface& each : found) {
        const auto flags = each.flags();
        interfaces.append({ each.name(),
            flags.testFlag(QNetworkInterface::IsUp)
                && flags.testFlag(QNetworkInterface::IsRunning) });
    }
    return interfaces;
}
