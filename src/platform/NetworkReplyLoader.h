#pragma once

#include "platform/HttpLoader.h"

class QNetworkReply;

// The loader of one QNetworkReply, which it takes over: the status from the reply's
// metadata (and again, should it come only with an error), sslErrors and a failed
// handshake as security errors, every other error as an I/O error, finished as the
// completion with all of the body that arrived.
class NetworkReplyLoader : public HttpLoader {
    Q_OBJECT
public:
    NetworkReplyLoader(QNetworkReply* reply, QObject* parent = nullptr);

private:
    void readStatus();
    void onError();
    void onFinished();

    QNetworkReply* _reply;
};
