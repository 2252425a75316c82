#include "platform/desktop/HandoverConnection.h"

#include <QSocketNotifier>
#include <QString>

#include <cerrno>
#include <sys/socket.h>

HandoverConnection::HandoverConnection(UniqueFd socket, QObject* parent)
    : QObject(parent)
    , _socket(std::move(socket))
    , _notifier(std::make_unique<QSocketNotifier>(_socket.get(), QSocketNotifier::Read))
{
    connect(_notifier.get(), &QSocketNotifier::activated, this, &HandoverConnection::onReadable);
}

HandoverConnection::~HandoverConnection() = default;

void HandoverConnection::close()
{
    if (!_socket.valid())
        return;
    _notifier.reset();
    _socket.reset();
    emit closed();
}

void HandoverConnection::onReadable()
{
    char buffer[512];
    for (;;) {
        const ssize_t got = ::recv(_socket.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest of the line comes later
        if (got <= 0)
            return close();
        _line.append(buffer, got);
        const qsizetype end = _line.indexOf('\n');
        if (end < 0 && _line.size() <= MAX_LINE_BYTES)
            continue;
        if (end < 0 || end > MAX_LINE_BYTES)
            return close();
        // A short answer into an empty socket buffer: it goes at once or not at all,
        // and a launch that went away early must not end this process (SIGPIPE).
        ::send(_socket.get(), ANSWER, sizeof ANSWER - 1, MSG_NOSIGNAL);
        const QString word = QString::fromUtf8(_line.left(end)).trimmed();
        _notifier.reset();
        _socket.reset();
        emit wordReceived(word);
        emit closed();
        return;
    }
}
