#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

// An HTTP server on loopback for tests, on the test's own thread: it keeps the exact
// bytes of every complete request and answers each with `answer`, or never when the
// answer hangs. Served while the test's event loop runs (QTest::qWaitFor).
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hang = false;
    };

    LoopbackHttpServer()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] { accept(); });
    }

    QUrl url(const QString& path = QStringLiteral("/createExport")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
    }
    // Stops listening: later connections are refused.
    void close() { _server.close(); }

    Answer answer;
    QList<QByteArray> requests;
    int connections = 0;

    // The head and the body of a recorded request.
    static QByteArray head(const QByteArray& request)
    {
        return request.left(request.indexOf("\r\n\r\n"));
    }
    static QByteArray body(const QByteArray& request)
    {
        return request.mid(request.indexOf("\r\n\r\n") + 4);
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            ++connections;
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                [this, socket, received] { read(socket, *received); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket, QByteArray& received)
    {
        received += socket->readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray& line : received.left(end).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (received.size() < end + 4 + length)
            return;
        requests.append(received.left(end + 4 + length));
        received.clear();
        if (answer.hang)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status)
            + " Answer\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n"
            + answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer _server;
};
