#pragma once

#include <unistd.h>
#include <utility>

// A file descriptor that is closed with its owner; moved, never copied.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : _fd(fd)
    { }
    UniqueFd(UniqueFd&& other) noexcept
        : _fd(std::exchange(other._fd, -1))
    { }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other._fd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Closes the descriptor held, if any, and holds `fd` instead. A close that is
    // interrupted has still closed it on Linux, so it is not retried.
    void reset(int fd = -1)
    {
        if (_fd >= 0)
            ::close(_fd);
        _fd = fd;
    }

private:
    int _fd = -1;
};
