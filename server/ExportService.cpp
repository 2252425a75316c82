#include "ExportService.h"

#include "ExportDownload.h"
#include "ExportRequest.h"
#include "ExportStore.h"
#include "ExportToken.h"
#include "HttpServer.h"
#include "MultipartForm.h"
#include "ReviewPage.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace exportservice {

namespace {

// What the work on an upload holds at most per byte of its body: the body, the form's
// copy of its fields, the parsed JSON while it is checked, then the text handed to the
// database driver.
constexpr size_t UPLOAD_BYTES_PER_BODY_BYTE = 6;
// What rendering a page holds per character of its stored lists: the lists as read, as
// JSON, and the page as text and as bytes.
constexpr size_t PAGE_BYTES_PER_CHARACTER = 10;

const char* const JSON = "application/json";

QString statusTitle(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Bad request");
    case 404:
        return QStringLiteral("Not found");
    case 405:
        return QStringLiteral("Method not allowed");
    case 413:
        return QStringLiteral("Export too large");
    case 414:
        return QStringLiteral("Address too long");
    case 431:
        return QStringLiteral("Request header fields too large");
    case 503:
        return QStringLiteral("Unavailable");
    default:
        return QStringLiteral("Error %1").arg(status);
    }
}

std::shared_ptr<const std::string> shared(const QByteArray& bytes)
{
    return std::make_shared<const std::string>(bytes.toStdString());
}

HttpAnswer unavailable(HttpAnswer answer)
{
    answer.setHeader("Retry-After", "5");
    return answer;
}

} // namespace

ExportService::ExportService(ExportStore& store, SecondsClock now)
    : _store(store)
    , _now(now ? std::move(now) : [] { return QDateTime::currentSecsSinceEpoch(); })
    , _newToken(&ExportToken::generate)
    , _budget(std::make_unique<MemoryBudget>(DEFAULT_MEMORY_BUDGET))
{
    _routes.add({ "POST", "/createExport", MAX_BODY_BYTES, UPLOAD_BYTES_PER_BODY_BYTE,
        [this](const HttpRequest& request) { return createExport(request); } });
    _routes.add({ "GET", "/export/*", 0, 1,
        [this](const HttpRequest& request) { return showExport(request); },
        [this](const HttpRequest& request) { return cachedExport(request); } });
    // An exact suffix wins over the page's pattern, so "<token>.csv" is a download.
    _routes.add({ "GET", "/export/*.csv", 0, 1, [this](const HttpRequest& request) {
                     return downloadExport(request, LearnerFile::Format::Csv);
                 } });
    _routes.add({ "GET", "/export/*.tsv", 0, 1, [this](const HttpRequest& request) {
                     return downloadExport(request, LearnerFile::Format::Anki);
                 } });
}

ExportService::~ExportService() = default;

bool ExportService::bind(const std::string& host, int port)
{
    return bindTo(host, port) > 0;
}

int ExportService::bindToAnyPort(const std::string& host)
{
    return bindTo(host, 0);
}

int ExportService::bindTo(const std::string& host, int port)
{
    _server = std::make_unique<HttpServer>(
        _routes, *_budget, [this](int status) { return refusal(status); }, _ioThreads, _workers);
    _server->setLimits(_limits);
    _port = _server->bind(host, port);
    return _port;
}

void ExportService::setPublicBaseUrl(const QString& url)
{
    _publicBaseUrl = url;
    while (_publicBaseUrl.endsWith(QLatin1Char('/')))
        _publicBaseUrl.chop(1);
}

QString ExportService::publicBaseUrl() const
{
    if (!_publicBaseUrl.isEmpty())
        return _publicBaseUrl;
    return QStringLiteral("http://127.0.0.1:%1").arg(_port);
}

bool ExportService::listen()
{
    return _server && _server->run();
}

void ExportService::stop()
{
    if (_server)
        _server->stop();
}

bool ExportService::isRunning() const
{
    return _server && _server->isRunning();
}

HttpAnswer ExportService::reviewPage(int status, std::shared_ptr<const std::string> html) const
{
    HttpAnswer answer;
    answer.status = status;
    // The pages hold no script, so none may run, whatever an export carried; nor may
    // another site frame them.
    answer.setHeader("Content-Security-Policy",
        "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; "
        "frame-ancestors 'none'");
    answer.setHeader("X-Content-Type-Options", "nosniff");
    answer.setHeader("Referrer-Policy", "no-referrer");
    // The link is the only key to the page: no cache on the way may keep a copy.
    answer.setHeader("Cache-Control", "no-store");
    answer.body = std::move(html);
    answer.contentType = "text/html; charset=utf-8";
    return answer;
}

HttpAnswer ExportService::refusal(int status) const
{
    const QString title = statusTitle(status);
    return reviewPage(status, shared(ReviewPage::message(title, title + QStringLiteral("."))));
}

HttpAnswer ExportService::createExport(const HttpRequest& request)
{
    // The form copies its fields out of the body; the request and the store take them
    // from there without another copy until the driver's.
    const QByteArray body
        = QByteArray::fromRawData(request.body.data(), qsizetype(request.body.size()));
    const auto form = MultipartForm::parse(QByteArray::fromStdString(request.contentType), body);
    if (!form.ok())
        return HttpAnswer::text(400, form.reason().toStdString());
    const auto upload = ExportRequest::fromForm(*form);
    if (!upload.ok())
        return HttpAnswer::text(400, upload.reason().toStdString());
    const qint64 timestamp = _now();
    QString token;
    // False: the token was taken.
    Result<bool> saved = false;
    // A taken token is someone else's export: it is left alone and a new one drawn.
    for (int attempt = 0; attempt < TOKEN_ATTEMPTS && saved.ok() && !*saved; ++attempt) {
        token = _newToken();
        saved = _store.save(token, *upload, timestamp);
    }
    if (!saved.ok() || !*saved)
        return unavailable(
            HttpAnswer::text(503, "the export could not be stored; try again later"));
    const QJsonObject link {
        { QStringLiteral("link"), publicBaseUrl() + QStringLiteral("/export/") + token },
        { QStringLiteral("timestamp"), timestamp },
    };
    HttpAnswer answer;
    answer.setHeader("Cache-Control", "no-store");
    answer.setBody(QJsonDocument(link).toJson(QJsonDocument::Compact).toStdString(), JSON);
    return answer;
}

HttpAnswer ExportService::notFound() const
{
    return reviewPage(404,
        shared(ReviewPage::message(QStringLiteral("Export not found"),
            QStringLiteral("This export has expired or does not exist."))));
}

HttpAnswer ExportService::storeDown() const
{
    return unavailable(reviewPage(503,
        shared(ReviewPage::message(QStringLiteral("Export unavailable"),
            QStringLiteral("The exports cannot be read just now; try again later.")))));
}

ExportService::LiveExport ExportService::liveExport(const QString& token)
{
    LiveExport live;
    const auto size = _store.measure(token);
    if (!size.ok()) {
        live.refusal = storeDown();
        return live;
    }
    // An expired export that expiry has not reached yet is gone all the same.
    if (!*size || _retention.isExpired((*size)->timestamp, _now())) {
        live.refusal = notFound();
        return live;
    }
    live.reading = _budget->take(
        size_t(std::max<qint64>((*size)->characters, 1)) * PAGE_BYTES_PER_CHARACTER);
    if (!live.reading.isHeld()) {
        live.refusal = unavailable(refusal(503));
        return live;
    }
    auto found = _store.find(token);
    if (!found.ok()) {
        live.refusal = storeDown();
        return live;
    }
    // Expiry may have taken it since it was measured.
    if (!*found) {
        live.refusal = notFound();
        return live;
    }
    live.stored = std::move(*found);
    return live;
}

std::optional<HttpAnswer> ExportService::cachedExport(const HttpRequest& request)
{
    const PageCache::Page cached = _pages.find(request.capture);
    if (!cached.html)
        return std::nullopt;
    return _retention.isExpired(cached.timestamp, _now()) ? notFound()
                                                          : reviewPage(200, cached.html);
}

HttpAnswer ExportService::showExport(const HttpRequest& request)
{
    const QString token = QString::fromStdString(request.capture);
    // Neither the cache nor the store can hold a malformed token.
    if (!ExportToken::isWellFormed(token))
        return notFound();
    if (auto cached = cachedExport(request))
        return std::move(*cached);
    LiveExport live = liveExport(token);
    if (!live.stored)
        return std::move(*live.refusal);
    const PageCache::Page page { shared(ReviewPage::render(*live.stored,
                                     _retention.expiryOf(live.stored->timestamp), token,
                                     _dictionary)),
        live.stored->timestamp };
    _pages.insert(request.capture, page);
    return reviewPage(200, page.html);
}

HttpAnswer ExportService::downloadExport(const HttpRequest& request, LearnerFile::Format format)
{
    const QString token = QString::fromStdString(request.capture);
    if (!ExportToken::isWellFormed(token))
        return notFound();
    LiveExport live = liveExport(token);
    if (!live.stored)
        return std::move(*live.refusal);
    const RouteReply reply = ExportDownload::serve(*live.stored, format, _dictionary);
    HttpAnswer answer;
    answer.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        answer.setHeader(name.toStdString(), value.toStdString());
    answer.setBody(reply.body.toStdString(), reply.contentType.toStdString());
    return answer;
}

} // namespace exportservice
