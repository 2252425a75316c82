#include "platform/NetworkModule.h"

#include "platform/ForwardedHttpLoader.h"
#include "platform/NetworkBackend.h"

#include <QCoreApplication>
#include <QDir>

#ifndef WENDRA_MODULES_FROM_BIN
#error "WENDRA_MODULES_FROM_BIN comes from the build (the modules' folder seen from bin/)"
#endif

namespace {

constexpr char MODULE_FILE[] = "wendra-network.so";

} // namespace

NetworkModule::NetworkModule(const QString& file, int transferTimeoutMs)
    : _transferTimeoutMs(qMax(1, transferTimeoutMs))
    , _library(file)
{ }

// The library stays loaded: code of the module may still be on the stack of whoever
// deletes the backend.
NetworkModule::~NetworkModule() = default;

QString NetworkModule::installedPath()
{
    return pathFor(
        QCoreApplication::applicationDirPath(), QString::fromUtf8(WENDRA_MODULES_FROM_BIN));
}

QString NetworkModule::pathFor(const QString& appDir, const QString& modulesFromBin)
{
    return QDir::cleanPath(
        appDir + QLatin1Char('/') + modulesFromBin + QLatin1Char('/') + QLatin1String(MODULE_FILE));
}

void NetworkModule::setTransferTimeout(int ms)
{
    _transferTimeoutMs = qMax(1, ms);
}

HttpLoader* NetworkModule::post(
    const QUrl& url, const QList<Header>& headers, const QByteArray& body, QObject* parent)
{
    auto* loader = new ForwardedHttpLoader(parent);
    if (NetworkBackend* network = backend())
        network->post(url, headers, body, _transferTimeoutMs, loader, *loader);
    else
        loader->failLater(QStringLiteral("Networking could not be loaded: ") + _loadError);
    return loader;
}

std::optional<QList<NetworkInterfaces::Interface>> NetworkModule::list() const
{
    NetworkBackend* network = backend();
    if (!network)
        return std::nullopt;
    return network->interfaces();
}

NetworkBackend* NetworkModule::backend() const
{
    if (_loadTried)
        return _backend.get();
    _loadTried = true;
    const auto factory
        = reinterpret_cast<NetworkBackendFactory>(_library.resolve(NETWORK_BACKEND_FACTORY));
    if (!factory) {
        _loadError = _library.errorString();
        return nullptr;
    }
    _backend.reset(factory());
    if (!_backend)
        _loadError = QStringLiteral("the module made no backend");
    return _backend.get();
}
