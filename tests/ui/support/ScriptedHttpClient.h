#pragma once

#include "platform/HttpClient.h"
#include "platform/HttpLoader.h"

#include <QList>
#include <QPointer>

// A loader that reports only what the test tells it, in any order.
class ScriptedLoader : public HttpLoader {
public:
    explicit ScriptedLoader(QObject* parent)
        : HttpLoader(parent)
    { }
    using HttpLoader::reportCompletion;
    using HttpLoader::reportIoError;
    using HttpLoader::reportSecurityError;
    using HttpLoader::reportStatus;
};

// A client whose every post gets a ScriptedLoader; it keeps the bodies and the loaders.
class ScriptedHttpClient : public HttpClient {
public:
    HttpLoader* post(
        const QUrl&, const QList<Header>&, const QByteArray& body, QObject* parent) override
    {
        bodies.append(body);
        loaders.append(new ScriptedLoader(parent));
        return loaders.last();
    }
    QList<QByteArray> bodies;
    QList<QPointer<ScriptedLoader>> loaders;
};
