#pragma once

// The phone's vibration service; the desktop has none.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate(int durationMs) = 0;
};
