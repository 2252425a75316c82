#pragma once

class NetworkInterfaces;

// Whether the device is on a network at all.
class NetworkStatus {
public:
    // Asks `interfaces` (not owned; must outlive this) on every call.
    explicit NetworkStatus(const NetworkInterfaces& interfaces);

    // True as soon as the device lists one active network interface; false when none
    // is active or the interfaces cannot be listed.
    bool available() const;

private:
    const NetworkInterfaces& _interfaces;
};
