#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Calls tick every pause, on a thread of its own, until destroyed.
class Periodic {
public:
    Periodic(std::chrono::milliseconds pause, std::function<void()> tick)
        : _thread([this, pause, tick = std::move(tick)] {
            std::unique_lock lock(_mutex);
            while (!_stopping) {
                tick();
                _wake.wait_for(lock, pause, [this] { return _stopping; });
            }
        })
    { }
    ~Periodic()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    Periodic(const Periodic&) = delete;
    Periodic& operator=(const Periodic&) = delete;

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};
