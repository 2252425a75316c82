#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// One HTTP request on its way, seen through the reports of its answer. They arrive
// later, one at a time, on the app thread: the status whenever it becomes known (it
// comes before any error report), security and I/O errors as they happen, and
// completed() last, exactly once, whatever went before. After completed() the loader
// deletes itself (deleteLater).
class HttpLoader : public QObject {
    Q_OBJECT
public:
    // The HTTP status of the answer; 0 while none is known.
    int status() const { return _status; }
    // Whether a security or I/O error has been reported.
    bool hasFailed() const { return _failed; }

signals:
    void statusReceived(int status);
    // The request has ended; `body` is what arrived of the answer, empty when nothing did.
    void completed(const QByteArray& body);
    // The secure connection was refused (certificate or handshake).
    void securityError(const QString& reason);
    // The transfer failed: no connection, a connection lost or refused, a time-out, or
    // an answer the transport itself rejects.
    void ioError(const QString& reason);

protected:
    explicit HttpLoader(QObject* parent = nullptr);

    // For the implementations: each sends its report. A status equal to the last one
    // reported is not sent again; nothing is sent after the completion.
    void reportStatus(int status);
    void reportSecurityError(const QString& reason);
    void reportIoError(const QString& reason);
    void reportCompletion(const QByteArray& body);

private:
    int _status = 0;
    bool _failed = false;
    bool _completed = false;
};
