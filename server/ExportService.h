#pragma once

#include "ConnectionLimits.h"
#include "ExportStore.h"
#include "HttpExchange.h"
#include "MemoryBudget.h"
#include "PageCache.h"
#include "Retention.h"
#include "RouteTable.h"
#include "core/LearnerFile.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace exportservice {

class DictionaryLookup;
class ExportStore;
class HttpServer;

// The HTTP face of the service: POST /createExport takes an upload and answers its link,
// GET /export/<token> serves the review page, GET /export/<token>.csv and .tsv its
// downloads. Bad input is answered with a 4xx and a short reason and stores nothing; the
// routes run on the server's worker threads.
//
// A route is one entry of the table the constructor fills: a method, a path pattern, the
// largest body it reads and its handler.
class ExportService {
public:
    using SecondsClock = std::function<qint64()>;
    using TokenSource = std::function<QString()>;

    // Worker threads, each with its own database connection. Connections are served by
    // the I/O threads however many there are; workers only do the database work.
    static constexpr int DEFAULT_THREADS = 32;
    static constexpr int DEFAULT_IO_THREADS = 4;
    // New tokens tried for one export before it is refused with 503.
    static constexpr int TOKEN_ATTEMPTS = 4;

    // Bodies beyond this are refused with 413; the app's largest is well under 2 MiB.
    static constexpr size_t MAX_BODY_BYTES = 8 * 1024 * 1024;
    // What requests in flight may hold at once; with the page cache and the program
    // itself it fits a host of 512 MB.
    static constexpr size_t DEFAULT_MEMORY_BUDGET = 192 * 1024 * 1024;
    static constexpr size_t PAGE_CACHE_BYTES = 32 * 1024 * 1024;

    // Serves from store, which must stay open for the service's life. now gives the
    // timestamp of a new export and decides what has expired (default: the system clock).
    explicit ExportService(ExportStore& store, SecondsClock now = {});
    ~ExportService();
    ExportService(const ExportService&) = delete;
    ExportService& operator=(const ExportService&) = delete;

    // The set-up, each before bind(). Worker threads (at least 1), the database work
    // done at once.
    void setThreadCount(int threads) { _workers = std::max(1, threads); }
    void setIoThreadCount(int threads) { _ioThreads = std::max(1, threads); }
    // Bytes that requests in flight may hold; beyond it they are answered 503 at once.
    void setMemoryBudget(size_t bytes) { _budget = std::make_unique<MemoryBudget>(bytes); }
    // How long clients may take and how much of a head is read.
    void setConnectionLimits(const ConnectionLimits& limits) { _limits = limits; }

    // Binds the listening socket; false when the address is taken or not ours.
    bool bind(const std::string& host, int port);
    // Binds to a free port of host; the port, or -1.
    int bindToAnyPort(const std::string& host);
    // The start of every answered link (no trailing "/"); by default http://127.0.0.1
    // with the bound port. Set it before listen().
    void setPublicBaseUrl(const QString& url);
    QString publicBaseUrl() const;
    // How long links serve their page; shown on the page. Default 30 days.
    void setRetention(const Retention& retention) { _retention = retention; }
    // Where new tokens come from (default ExportToken::generate). Set it before listen().
    void setTokenSource(TokenSource source) { _newToken = std::move(source); }
    // The dictionary the page and the downloads describe the words with; none (the
    // default): headwords only. It must stay open for the service's life. Set it before
    // listen().
    void setDictionary(DictionaryLookup* dictionary) { _dictionary = dictionary; }

    // Serves on the bound socket until stop(); false when it could not serve at all.
    bool listen();
    // Ends listen() from any thread, after the database work in progress.
    void stop();
    bool isRunning() const;

    // The routes with their handlers, for another HTTP front end in a benchmark.
    const RouteTable& TEST_routes() const { return _routes; }

private:
    // A stored export that may be served, with the memory its reading holds; else the
    // answer that refuses it (404, or 503 when the store or the memory budget is short).
    // Built by liveExport() for a well-formed token.
    struct LiveExport {
        std::optional<StoredExport> stored;
        std::optional<HttpAnswer> refusal;
        MemoryBudget::Reservation reading;
    };

    int bindTo(const std::string& host, int port);
    HttpAnswer createExport(const HttpRequest& request);
    HttpAnswer showExport(const HttpRequest& request);
    // The page from the cache, or none when it is not kept.
    std::optional<HttpAnswer> cachedExport(const HttpRequest& request);
    HttpAnswer downloadExport(const HttpRequest& request, LearnerFile::Format format);
    LiveExport liveExport(const QString& token);
    HttpAnswer notFound() const;
    HttpAnswer storeDown() const;
    HttpAnswer reviewPage(int status, std::shared_ptr<const std::string> html) const;
    HttpAnswer refusal(int status) const;

    ExportStore& _store;
    DictionaryLookup* _dictionary = nullptr;
    SecondsClock _now;
    TokenSource _newToken;
    Retention _retention;
    ConnectionLimits _limits;
    int _workers = DEFAULT_THREADS;
    int _ioThreads = DEFAULT_IO_THREADS;
    std::unique_ptr<MemoryBudget> _budget;
    PageCache _pages { PAGE_CACHE_BYTES };
    RouteTable _routes;
    std::unique_ptr<HttpServer> _server;
    int _port = -1;
    QString _publicBaseUrl;
};

} // namespace exportservice
