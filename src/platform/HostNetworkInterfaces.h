#pragma once

#include "platform/NetworkInterfaces.h"

// The interfaces of this machine (QNetworkInterface). An interface is active when it
// is up and running; loopback counts, since the default export service listens there.
// An empty list from the system reads as no list.
class HostNetworkInterfaces : public NetworkInterfaces {
public:
    std::optional<QList<Interface>> list() const override;
};
