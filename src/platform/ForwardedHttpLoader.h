#pragma once

#include "platform/HttpLoader.h"
#include "platform/NetworkBackend.h"

// The loader of a request the network module runs: the module's reports become the
// loader's. Also the loader of a request that could not start (failLater()).
class ForwardedHttpLoader : public HttpLoader, public NetworkBackend::Reports {
    Q_OBJECT
public:
    explicit ForwardedHttpLoader(QObject* parent = nullptr);

    // Reports an I/O error with `reason`, then the completion, later on the app thread.
    void failLater(const QString& reason);

    void onStatus(int status) override { reportStatus(status); }
    void onSecurityError(const QString& reason) override { reportSecurityError(reason); }
    void onIoError(const QString& reason) override { reportIoError(reason); }
    void onCompleted(const QByteArray& body) override { reportCompletion(body); }
};
