#pragma once

#include <QByteArray>

#include <chrono>
#include <optional>
#include <sys/types.h>

// One TCP connection to a loopback port, written and read byte for byte, for requests no
// well-behaved client would send. Every wait is bounded by the caller.
class RawConnection {
public:
    struct Answer {
        int status = 0;
        QByteArray headers;
        QByteArray body;
    };

    // Connects to 127.0.0.1:port; isOpen() tells whether it worked.
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return _socket >= 0; }
    // Sends all of bytes; false when the peer has closed or resets the connection.
    bool send(const QByteArray& bytes);
    // The next answer, its body read by its Content-Length; nothing when the connection
    // closes first or wait passes.
    std::optional<Answer> readAnswer(std::chrono::milliseconds wait);
    // True when the peer closes the connection within wait; what it sends meanwhile is
    // dropped.
    bool closedWithin(std::chrono::milliseconds wait);

private:
    // Reads what arrives within the time left; false on close, error or time-out.
    bool fill(std::chrono::steady_clock::time_point deadline);
    // One recv before `deadline`: its result (bytes, 0 at the end, < 0 on an error), or
    // nothing when nothing came in time.
    std::optional<ssize_t> receiveBefore(
        std::chrono::steady_clock::time_point deadline, char* buffer, size_t size);

    int _socket = -1;
    QByteArray _received;
};
