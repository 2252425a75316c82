#include "platform/desktop/InstanceLock.h"

#include "platform/desktop/HandoverConnection.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

constexpr int LISTEN_BACKLOG = 50;
constexpr int MAX_ANSWER_BYTES = 64;

// The abstract address of `name`: a leading NUL, then the name without a terminating
// one, counted in the length (as QLocalServer's abstract names are, so that either can
// reach the other).
struct AbstractAddress {
    sockaddr_un address {};
    socklen_t length = 0;

    explicit AbstractAddress(const QByteArray& name)
    {
        address.sun_family = AF_UNIX;
        const size_t size = qMin(size_t(name.size()), sizeof address.sun_path - 1);
        std::memcpy(address.sun_path + 1, name.constData(), size);
        length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
    }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

UniqueFd streamSocket()
{
    return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Whether `fd` is ready for `events` (or has failed, which the next call reports)
// before `deadline`.
bool readyBefore(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd watched { fd, events, 0 };
        const int ready = ::poll(&watched, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// After a send or receive on `fd` that failed: whether to try it again, since it was
// interrupted or `fd` became ready for `events` before `deadline`.
bool retryBefore(int fd, short events, const QDeadlineTimer& deadline)
{
    if (errno == EINTR)
        return true;
    return (errno == EAGAIN || errno == EWOULDBLOCK) && readyBefore(fd, events, deadline);
}

bool sendAll(int fd, QByteArray message, const QDeadlineTimer& deadline)
{
    while (!message.isEmpty()) {
        const ssize_t sent = ::send(fd, message.constData(), message.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            message.remove(0, sent);
            continue;
        }
        if (sent < 0 && retryBefore(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// The first line that arrives, with its line feed; empty when none does in time.
QByteArray lineBefore(int fd, const QDeadlineTimer& deadline)
{
    QByteArray received;
    char buffer[MAX_ANSWER_BYTES];
    while (received.size() < MAX_ANSWER_BYTES) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            received.append(buffer, got);
            const qsizetype end = received.indexOf('\n');
            if (end >= 0)
                return received.left(end + 1);
            continue;
        }
        if (got < 0 && retryBefore(fd, POLLIN, deadline))
            continue;
        break;
    }
    return {};
}

} // namespace

InstanceLock::InstanceLock(const QString& storeDir, QObject* parent)
    : QObject(parent)
    , _name(nameFor(storeDir))
{ }

InstanceLock::~InstanceLock() = default;

QString InstanceLock::nameFor(const QString& storeDir)
{
    const QString canonical = QFileInfo(storeDir).absoluteFilePath();
    const QByteArray hash
        = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("brimsel-wendra-") + QString::fromLatin1(hash);
}

InstanceLock::Claim InstanceLock::claim(const QString& word)
{
    if (listen())
        return Claim::Held;
    const Claim handed = handOver(word);
    // The holder may have ended between the two: then the name is free again.
    if (handed == Claim::Unanswered && listen())
        return Claim::Held;
    return handed;
}

bool InstanceLock::listen()
{
    UniqueFd socket = streamSocket();
    const AbstractAddress address(_name.toUtf8());
    if (!socket.valid() || ::bind(socket.get(), address.get(), address.length) != 0
        || ::listen(socket.get(), LISTEN_BACKLOG) != 0)
        return false;
    _listener = std::move(socket);
    _notifier = std::make_unique<QSocketNotifier>(_listener.get(), QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, &InstanceLock::onConnection);
    return true;
}

InstanceLock::Claim InstanceLock::handOver(const QString& word) const
{
    const QDeadlineTimer deadline(ANSWER_TIMEOUT_MS);
    UniqueFd socket = streamSocket();
    const AbstractAddress address(_name.toUtf8());
    // Connecting to a local listener does not wait: it is taken, refused (no holder) or
    // its backlog is full (a holder that does not take connections).
    if (!socket.valid() || ::connect(socket.get(), address.get(), address.length) != 0)
        return Claim::Unanswered;
    if (!sendAll(socket.get(), word.toUtf8() + '\n', deadline))
        return Claim::Unanswered;
    return lineBefore(socket.get(), deadline) == HandoverConnection::ANSWER ? Claim::HandedOver
                                                                            : Claim::Unanswered;
}

void InstanceLock::onConnection()
{
    for (;;) {
        const int accepted
            = ::accept4(_listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted < 0 && errno == EINTR)
            continue;
        if (accepted < 0)
            return;
        if (_connections.size() >= MAX_OPEN_CONNECTIONS)
            _connections.first()->close();
        auto* connection = new HandoverConnection(UniqueFd(accepted), this);
        _connections.append(connection);
        connect(connection, &HandoverConnection::wordReceived, this, &InstanceLock::wordHanded);
        connect(connection, &HandoverConnection::closed, this,
            [this, connection] { forget(connection); });
    }
}

void InstanceLock::forget(HandoverConnection* connection)
{
    _connections.removeOne(connection);
    connection->deleteLater();
}
