#pragma once

#include "ConnectionLimits.h"
#include "HttpConnection.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace exportservice {

// An event-driven HTTP/1.1 server: a few I/O threads serve any number of connections, and
// the routes run on a pool of worker threads of their own. Refusals of malformed,
// oversized or unaffordable requests come from the context's refusal().
class HttpServer {
public:
    // ioThreads and workers at least 1.
    HttpServer(const RouteTable& routes, MemoryBudget& budget,
        std::function<HttpAnswer(int status)> refusal, int ioThreads, int workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Takes effect for the connections accepted after it.
    void setLimits(const ConnectionLimits& limits) { _context.limits = limits; }

    // Binds and listens on host:port (0: a free port); the port, or -1 when the address
    // is taken or not ours.
    int bind(const std::string& host, int port);
    // Serves until stop(), on this thread and ioThreads - 1 more; false when nothing is
    // bound.
    bool run();
    // Ends run() from any thread: no new connections, the routes running finish their work.
    void stop();
    bool isRunning() const { return _running; }

private:
    void accept();

    // One a thread, each connection on one of them: threads sharing one context wake one
    // another for every event of every connection.
    std::vector<std::unique_ptr<boost::asio::io_context>> _ios;
    std::size_t _nextIo = 0;
    boost::asio::thread_pool _workers;
    boost::asio::ip::tcp::acceptor _acceptor;
    HttpContext _context;
    std::atomic<bool> _running { false };
};

} // namespace exportservice
