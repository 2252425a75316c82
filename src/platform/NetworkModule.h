#pragma once

#include "platform/HttpClient.h"
#include "platform/NetworkInterfaces.h"

#include <QLibrary>
#include <QString>
#include <memory>

class NetworkBackend;

// HTTP and the network interfaces, from the network module, which is loaded at the
// first call so that a start that never exports never maps Qt Network. When it cannot
// be loaded, every POST reports an I/O error that says why and completes, as a request
// that cannot start does, and the interfaces cannot be told (no list). Every request
// has a transfer time-out: a transfer that stalls that long is aborted with an I/O
// error. Redirects are not followed: a redirect is the answer, with its own status.
class NetworkModule : public HttpClient, public NetworkInterfaces {
public:
    static constexpr int DEFAULT_TRANSFER_TIMEOUT_MS = 30000;

    // `file` is the module's path (see installedPath()); nothing is read before the first
    // call.
    explicit NetworkModule(
        const QString& file = installedPath(), int transferTimeoutMs = DEFAULT_TRANSFER_TIMEOUT_MS);
    ~NetworkModule() override;

    // The module installed beside the running program. Needs a QCoreApplication.
    static QString installedPath();
    // The module of a program in `appDir`, whose modules lie at `modulesFromBin` from there.
    static QString pathFor(const QString& appDir, const QString& modulesFromBin);

    // Applies to requests started from now on; at least 1 ms.
    void setTransferTimeout(int ms);
    int transferTimeout() const { return _transferTimeoutMs; }

    HttpLoader* post(const QUrl& url, const QList<Header>& headers, const QByteArray& body,
        QObject* parent) override;
    std::optional<QList<Interface>> list() const override;

    // Why the module could not be loaded; empty while it has not failed.
    QString loadError() const { return _loadError; }

private:
    NetworkBackend* backend() const;

    int _transferTimeoutMs;
    mutable QLibrary _library;
    mutable std::unique_ptr<NetworkBackend> _backend;
    mutable bool _loadTried = false;
    mutable QString _loadError;
};
