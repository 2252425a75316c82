#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// What the tests and the load bench read of the processes they run.

// A loopback port nobody listens on now; whoever binds it a moment later most likely gets it.
inline int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A figure of process ("self" or a pid) from its /proc status, in KiB ("VmHWM", "RssAnon");
// -1 when it cannot be read.
inline qint64 processStatusKiB(const QString& process, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray label = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(label))
            return line.mid(label.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The most memory process ("self" or a pid) has held since its last reset, in KiB; -1 when
// it cannot be read.
inline qint64 peakResidentKiB(const QString& process = QStringLiteral("self"))
{
    return processStatusKiB(process, "VmHWM");
}
