#include "platform/NetworkHttpClient.h"

#include "platform/NetworkReplyLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

NetworkHttpClient::NetworkHttpClient(int transferTimeoutMs)
    : _transferTimeoutMs(qMax(1, transferTimeoutMs))
{ }

NetworkHttpClient::~NetworkHttpClient() = default;

void NetworkHttpClient::setTransferTimeout(int ms)
{
    _transferTimeoutMs = qMax(1, ms);
}

HttpLoader* NetworkHttpClient::post(
    const QUrl& url, const QList<Header>& headers, const QByteArray& body, QObject* parent)
{
    if (!_manager)
        _manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    for (const Header& header : headers)
        request.setRawHeader(header.first, header.second);
    request.setTransferTimeout(_transferTimeoutMs);
    // A POST that is sent on elsewhere might lose its body or go where it should not.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return new NetworkReplyLoader(_manager->post(request, body), parent);
}
