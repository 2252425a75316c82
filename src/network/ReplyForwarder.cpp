/*
 * Turns the signals of one reply into calls on the reports. Three handlers go through
 * readStatus(), so the same status can be reported more than once. After an error Qt still emits
 * finished, so a failed request also gets its completion.
 */
#include "network/ReplyForwarder.h"

#include <QNetworkReply>
#include <QSslError>

ReplyForwarder::ReplyForwarder(
    QNetworkReply* reply, NetworkBackend::Reports& reports, QObject* parent)
    : QObject(parent)
    , _reply(reply)
    , _reports(reports)
{
    // Ties the reply's lifetime to this forwarder, and through it to the parent.
    _reply->setParent(this);
    connect(_reply, &QNetworkReply::metaDataChanged, this, &ReplyForwarder::readStatus);
    connect(_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        _reports.onSecurityError(errors.isEmpty() ? QString() : errors.first().errorString());
    });
    connect(_reply, &QNetworkReply::errorOccurred, this, &ReplyForwarder::onError);
    connect(_reply, &QNetworkReply::finished, this, &ReplyForwarder::onFinished);
}

void ReplyForwarder::readStatus()
{
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Stays invalid when no HTTP answer came, as with a refused connection; no status is reported
    // then.
    if (status.isValid())
        _reports.onStatus(status.toInt());
}

void ReplyForwarder::onError()
{
    // An error status is the answer's own verdict; whoever listens hears it first.
    readStatus();
    if (_reply->error() == QNetworkReply::SslHandshakeFailedError)
        _reports.onSecurityError(_reply->errorString());
    else
        _reports.onIoError(_reply->errorString());
}

void ReplyForwarder::onFinished()
{
    readStatus();
    _reports.onCompleted(_reply->readAll());
}
