#include "RawConnection.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

RawConnection::RawConnection(int port)
{
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(_socket);
        _socket = -1;
        return;
    }
    const int yes = 1;
    ::setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
}

RawConnection::~RawConnection()
{
    if (_socket >= 0)
        ::close(_socket);
}

bool RawConnection::send(const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n
            = ::send(_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

std::optional<ssize_t> RawConnection::receiveBefore(
    Clock::time_point deadline, char* buffer, size_t size)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return std::nullopt;
    pollfd ready { _socket, POLLIN, 0 };
    if (::poll(&ready, 1, int(left)) <= 0)
        return std::nullopt;
    return ::recv(_socket, buffer, size, 0);
}

bool RawConnection::fill(Clock::time_point deadline)
{
    char buffer[16384];
    const std::optional<ssize_t> n = receiveBefore(deadline, buffer, sizeof(buffer));
    if (!n || *n <= 0)
        return false;
    _received.append(buffer, *n);
    return true;
}

std::optional<RawConnection::Answer> RawConnection::readAnswer(std::chrono::milliseconds wait)
{
    const auto deadline = Clock::now() + wait;
    qsizetype headersEnd;
    while ((headersEnd = _received.indexOf("\r\n\r\n")) < 0) {
        if (!fill(deadline))
            return std::nullopt;
    }
    Answer answer;
    answer.headers = _received.left(headersEnd);
    const QList<QByteArray> statusLine
        = answer.headers.left(answer.headers.indexOf("\r\n")).split(' ');
    answer.status = statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    qsizetype length = 0;
    for (const QByteArray& line : answer.headers.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    const qsizetype end = headersEnd + 4 + length;
    while (_received.size() < end) {
        if (!fill(deadline))
            return std::nullopt;
    }
    answer.body = _received.mid(headersEnd + 4, length);
    _received.remove(0, end);
    return answer;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait)
{
    const auto deadline = Clock::now() + wait;
    char buffer[16384];
    for (;;) {
        const std::optional<ssize_t> n = receiveBefore(deadline, buffer, sizeof(buffer));
        if (!n)
            return false;
        if (*n <= 0)
            return true;
    }
}
