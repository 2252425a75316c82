#pragma once

#include "platform/NetworkBackend.h"

#include <QObject>

class QNetworkReply;

// Tells one QNetworkReply, which it takes over, to the app's reports: the status from
// the reply's metadata (and again, should it come only with an error), sslErrors and a
// failed handshake as security errors, every other error as an I/O error, finished as
// the completion with all of the body that arrived.
class ReplyForwarder : public QObject {
    Q_OBJECT
public:
    ReplyForwarder(QNetworkReply* reply, NetworkBackend::Reports& reports, QObject* parent);

private:
    void readStatus();
    void onError();
    void onFinished();

    QNetworkReply* _reply;
    NetworkBackend::Reports& _reports;
};
