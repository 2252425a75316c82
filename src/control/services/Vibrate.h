#pragma once

// The short buzz that acknowledges a long press or an activated link. Does nothing
// where the phone cannot vibrate; the service's failures are swallowed.
class Vibrate {
public:
    static constexpr int DURATION_MS = 26;

    static void start();
};
