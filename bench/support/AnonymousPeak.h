#pragma once

#include "support/Periodic.h"

#include "ProcessFigures.h"

#include <QString>

#include <algorithm>
#include <atomic>

// The most resident memory of its own (heap and stacks, without mapped files) a process
// held while this lived, read every 10 ms. The peak resident figure (VmHWM) also counts
// each mapping of a shared file once more, and every worker's connection maps the
// dictionary.
class AnonymousPeak {
public:
    explicit AnonymousPeak(qint64 pid)
        : _ticks(std::chrono::milliseconds(10), [this, pid] {
            _peakKiB
                = std::max<qint64>(_peakKiB, processStatusKiB(QString::number(pid), "RssAnon"));
        })
    { }
    double mebibytes() const { return double(_peakKiB) / 1024; }

private:
    std::atomic<qint64> _peakKiB { 0 };
    Periodic _ticks;
};
