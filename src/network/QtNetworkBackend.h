#pragma once

#include "platform/NetworkBackend.h"

#include <memory>

class QNetworkAccessManager;

// The network module's backend: HTTP over QNetworkAccessManager and the interfaces of
// this machine (QNetworkInterface). An interface is active when it is up and running;
// loopback counts, since the default export service listens there. An empty list from
// the system reads as no list.
class QtNetworkBackend : public NetworkBackend {
public:
    QtNetworkBackend();
    ~QtNetworkBackend() override;

    void post(const QUrl& url, const QList<HttpClient::Header>& headers, const QByteArray& body,
        int transferTimeoutMs, QObject* owner, Reports& reports) override;
    std::optional<QList<NetworkInterfaces::Interface>> interfaces() const override;

private:
    // Made with the first request: a list of the interfaces needs none.
    std::unique_ptr<QNetworkAccessManager> _manager;
};
