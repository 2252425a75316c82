#include "TimedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace exportservice {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Set by the logger, which the library calls on the connection's own thread once an
// answer is written.
thread_local bool answerClosesConnection = false;

// How long and how much a closing connection still takes of what the client sends: enough
// for a client that sends a body of twice the largest upload taken before it reads the
// answer. Closing with unread bytes resets the connection, and the answer is lost.
constexpr milliseconds LINGER { 2000 };
constexpr size_t LINGER_BYTES = 16 * 1024 * 1024;
// How often a connection waiting for its next request looks whether the server stopped.
constexpr milliseconds STOP_CHECK { 50 };

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return int(std::max<long long>(0, left));
}

bool waitFor(socket_t sock, short events, int timeoutMs)
{
    pollfd ready { sock, events, 0 };
    int n;
    do {
        n = ::poll(&ready, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

void addressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// One request's reading and its answer's writing on a connection: each read waits at most
// the idle time-out and none past the request's deadline.
class TimedStream : public httplib::Stream {
public:
    TimedStream(socket_t sock, const ConnectionLimits& limits, Clock::time_point deadline)
        : _sock(sock)
        , _limits(limits)
        , _deadline(deadline)
    { }

    bool is_readable() const override
    {
        return _begin < _end || waitFor(_sock, POLLIN, readWaitMs());
    }

    bool is_writable() const override
    {
        return waitFor(_sock, POLLOUT, int(_limits.writeTimeout.count()));
    }

    ssize_t read(char* ptr, size_t size) override
    {
        if (_begin == _end) {
            if (!waitFor(_sock, POLLIN, readWaitMs())) {
                _timedOut = true;
                return -1;
            }
            ssize_t n;
            do {
                n = ::recv(_sock, _buffer, sizeof(_buffer), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0)
                return n;
            _begin = 0;
            _end = size_t(n);
        }
        const size_t n = std::min(size, _end - _begin);
        std::memcpy(ptr, _buffer + _begin, n);
        _begin += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        size_t written = 0;
        while (written < size) {
            if (!is_writable())
                return -1;
            const ssize_t n = ::send(_sock, ptr + written, size - written, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return -1;
            written += size_t(n);
        }
        return ssize_t(written);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        if (::getpeername(_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        if (::getsockname(_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }

    socket_t socket() const override { return _sock; }

    // A read waited in vain: the client is too slow for another request.
    bool timedOut() const { return _timedOut; }

private:
    int readWaitMs() const
    {
        return std::min(int(_limits.idleTimeout.count()), millisecondsUntil(_deadline));
    }

    const socket_t _sock;
    const ConnectionLimits _limits;
    const Clock::time_point _deadline;
    char _buffer[4096];
    size_t _begin = 0;
    size_t _end = 0;
    bool _timedOut = false;
};

} // namespace

TimedServer::TimedServer()
{
    set_logger([](const httplib::Request&, const httplib::Response& response) {
        answerClosesConnection = response.get_header_value("Connection") == "close";
    });
    setLimits(_limits);
}

void TimedServer::setLimits(const ConnectionLimits& limits)
{
    _limits = limits;
    const size_t workers = size_t(std::max(1, limits.connections));
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

bool TimedServer::process_and_close_socket(socket_t sock)
{
    bool served = false;
    bool timedOut = false;
    answerClosesConnection = false;
    for (size_t left = keep_alive_max_count_; left > 0 && !answerClosesConnection; --left) {
        // The next request, or the end: the idle time-out, or the server stopping.
        const auto idleEnd = Clock::now() + _limits.idleTimeout;
        bool arrived = false;
        while (!arrived && svr_sock_ != INVALID_SOCKET && Clock::now() < idleEnd)
            arrived = waitFor(
                sock, POLLIN, std::min(int(STOP_CHECK.count()), millisecondsUntil(idleEnd)));
        if (!arrived)
            break;
        TimedStream stream(sock, _limits, Clock::now() + _limits.requestTimeout);
        bool closed = false;
        served = process_request(stream, left == 1, closed, {});
        if (stream.timedOut())
            timedOut = true;
        if (!served || closed || timedOut)
            break;
    }
    if (answerClosesConnection && !timedOut) {
        ::shutdown(sock, SHUT_WR);
        const auto lingerEnd = Clock::now() + LINGER;
        char drop[16384];
        size_t dropped = 0;
        ssize_t n = 0;
        while (dropped < LINGER_BYTES && waitFor(sock, POLLIN, millisecondsUntil(lingerEnd))
            && (n = ::recv(sock, drop, sizeof(drop), 0)) > 0)
            dropped += size_t(n);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace exportservice
