/*
 * Sends POST requests and lists the machine's network interfaces. A post returns nothing: its
 * reply goes to a new ReplyForwarder, which passes the outcome on to the caller's reports. Later
 * posts share the manager that the first one made.
 */
#include "network/QtNetworkBackend.h"

#include "network/ReplyForwarder.h"

#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkRequest>

QtNetworkBackend::QtNetworkBackend() = default;

// Defined here because the unique_ptr needs the complete QNetworkAccessManager type to delete it.
QtNetworkBackend::~QtNetworkBackend() = default;

void QtNetworkBackend::post(const QUrl& url, const QList<HttpClient::Header>& headers,
    const QByteArray& body, int transferTimeoutMs, QObject* owner, Reports& reports)
{
    if (!_manager)
        _manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    for (const HttpClient::Header& header : headers)
        request.setRawHeader(header.first, header.second);
    request.setTransferTimeout(transferTimeoutMs);
    // A POST that is sent on elsewhere might lose its body or go where it should not.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The forwarder is parented to the owner, so destroying the owner ends the reports; it keeps
    // only a reference to them.
    new ReplyForwarder(_manager->post(request, body), reports, owner);
}

std::optional<QList<NetworkInterfaces::Interface>> QtNetworkBackend::interfaces() const
{
    const QList<QNetworkInterface> found = QNetworkInterface::allInterfaces();
    // Every machine has at least loopback: nothing at all means the query failed.
    if (found.isEmpty())
        return std::nullopt;
    QList<NetworkInterfaces::Interface> interfaces;
    interfaces.reserve(found.size());
    for (const QNetworkInterface& each : found) {
        const auto flags = each.flags();
        // An interface that is up but not running stays in the list, marked inactive.
        interfaces.append({ each.name(),
            flags.testFlag(QNetworkInterface::IsUp)
                && flags.testFlag(QNetworkInterface::IsRunning) });
    }
    return interfaces;
}

// C linkage keeps the symbol's name unmangled; each call gives a new object.
extern "C" Q_DECL_EXPORT NetworkBackend* wendra_network_backend()
{
    return new QtNetworkBackend;
}
