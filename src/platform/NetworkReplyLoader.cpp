/*
 * Turns the signals of one network reply into the base loader's reports of status, errors and
 * completion. The error and finish handlers each read the status again first, so a listener knows
 * it before the verdict, and the body is handed over at the end.
 */
#include "platform/NetworkReplyLoader.h"

#include <QNetworkReply>
#include <QSslError>

NetworkReplyLoader::NetworkReplyLoader(QNetworkReply* reply, QObject* parent)
    : HttpLoader(parent)
    , _reply(reply)
{
    _reply->setParent(this);
    connect(_reply, &QNetworkReply::metaDataChanged, this, &NetworkReplyLoader::readStatus);
    // Of several errors only the first is reported; an empty list still counts as a security
    // error, with empty text.
    connect(_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        reportSecurityError(errors.isEmpty() ? QString() : errors.first().errorString());
    });
    connect(_reply, &QNetworkReply::errorOccurred, this, &NetworkReplyLoader::onError);
    connect(_reply, &QNetworkReply::finished, this, &NetworkReplyLoader::onFinished);
}

void NetworkReplyLoader::readStatus()
{
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        reportStatus(status.toInt());
}

void NetworkReplyLoader::onError()
{
    // An error status is the answer's own verdict; whoever listens hears it first.
    readStatus();
    if (_reply->error() == QNetworkReply::SslHandshakeFailedError)
        reportSecurityError(_reply->errorString());
    else
        reportIoError(_reply->errorString());
}

void NetworkReplyLoader::onFinished()
{
    readStatus();
    reportCompletion(_reply->readAll());
}
