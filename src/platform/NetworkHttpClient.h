#pragma once

#include "platform/HttpClient.h"

#include <memory>

class QNetworkAccessManager;

// The HTTP client over QNetworkAccessManager. Every request has a transfer time-out:
// a transfer that stalls that long is aborted and reports an I/O error, so a service
// that never answers cannot keep a request open for good. Redirects are not followed:
// a redirect is the answer, with its own status.
class NetworkHttpClient : public HttpClient {
public:
    static constexpr int DEFAULT_TRANSFER_TIMEOUT_MS = 30000;

    explicit NetworkHttpClient(int transferTimeoutMs = DEFAULT_TRANSFER_TIMEOUT_MS);
    ~NetworkHttpClient() override;

    // Applies to requests started from now on; at least 1 ms.
    void setTransferTimeout(int ms);
    int transferTimeout() const { return _transferTimeoutMs; }

    HttpLoader* post(const QUrl& url, const QList<Header>& headers, const QByteArray& body,
        QObject* parent) override;

private:
    int _transferTimeoutMs;
    // Made with the first request: most runs never send one.
    std::unique_ptr<QNetworkAccessManager> _manager;
};
