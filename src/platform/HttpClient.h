#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

class HttpLoader;
class QObject;

// The app's HTTP client: sends a request and hands back the loader whose reports
// tell how it went. Requests are never cancelled by the client; each ends in its
// loader's completed().
class HttpClient {
public:
    using Header = QPair<QByteArray, QByteArray>;

    virtual ~HttpClient() = default;

    // Starts a POST of `body` to `url` with `headers`, sent in the order given. The
    // loader is a child of `parent` and deletes itself after its completion; a request
    // that cannot even start still reports its failure and completion, later, through it.
    virtual HttpLoader* post(
        const QUrl& url, const QList<Header>& headers, const QByteArray& body, QObject* parent)
        = 0;
};
