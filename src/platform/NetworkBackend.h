#pragma once

#include "platform/HttpClient.h"
#include "platform/NetworkInterfaces.h"

// What the network module (loaded at run time, see NetworkModule) does for the app.
// Only plain interfaces cross that boundary: the module has its own copy of nothing
// the app defines, so a loader's signals stay the app's.
class NetworkBackend {
public:
    // Where one request's progress goes, in the order HttpLoader documents.
    class Reports {
    public:
        virtual void onStatus(int status) = 0;
        virtual void onSecurityError(const QString& reason) = 0;
        virtual void onIoError(const QString& reason) = 0;
        virtual void onCompleted(const QByteArray& body) = 0;

    protected:
        ~Reports() = default;
    };

    virtual ~NetworkBackend() = default;

    // Starts a POST as HttpClient::post does; a transfer that stalls for
    // `transferTimeoutMs` is aborted with an I/O error, and redirects are not followed.
    // What runs the request is a child of `owner`, and `reports` (which lives as long as
    // `owner`) hears of it until the completion or until `owner` goes.
    virtual void post(const QUrl& url, const QList<HttpClient::Header>& headers,
        const QByteArray& body, int transferTimeoutMs, QObject* owner, Reports& reports)
        = 0;

    // As NetworkInterfaces::list().
    virtual std::optional<QList<NetworkInterfaces::Interface>> interfaces() const = 0;
};

// The module's one entry point, exported under NETWORK_BACKEND_FACTORY: a new backend,
// owned by the caller.
using NetworkBackendFactory = NetworkBackend* (*)();
inline constexpr char NETWORK_BACKEND_FACTORY[] = "wendra_network_backend";
