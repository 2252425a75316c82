#pragma once

#include <QList>
#include <QString>
#include <optional>

// The device's network interfaces as the system lists them.
class NetworkInterfaces {
public:
    struct Interface {
        QString name;
        bool active = false; // up and running
    };

    virtual ~NetworkInterfaces() = default;

    // Every interface the system knows; nothing (no list at all) when it cannot tell.
    virtual std::optional<QList<Interface>> list() const = 0;
};
