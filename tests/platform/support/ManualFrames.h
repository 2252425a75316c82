#pragma once

#include "fake/ManualClock.h"

#include <QAnimationDriver>
#include <QCoreApplication>

// Qt's animation frames (the ones QScroller moves content on) taken from a manual
// clock while this object lives: a frame comes only when a test asks for one, however
// busy the machine is.
class ManualFrames : public QAnimationDriver {
public:
    static constexpr qint64 FRAME_MS = 16;

    explicit ManualFrames(ManualClock& clock)
        : _clock(clock)
    {
        install();
    }

    qint64 elapsed() const override { return _clock.nowMs(); }

    // Moves the clock on by `ms` and runs one frame of every running animation.
    void frame(qint64 ms = FRAME_MS)
    {
        // Animations that were started since the last frame join through queued calls.
        QCoreApplication::sendPostedEvents();
        _clock.advance(ms);
        advance();
    }

private:
    ManualClock& _clock;
};
