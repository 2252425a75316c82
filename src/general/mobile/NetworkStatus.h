#pragma once

// Whether the device is on a network at all.
class NetworkStatus {
public:
    // True as soon as the device lists one active network interface; false when none
    // is active or the interfaces cannot be listed. Needs the app's Config.
    static bool available();
};
