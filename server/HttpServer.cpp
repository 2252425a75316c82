#include "HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <thread>
#include <vector>

namespace exportservice {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

std::vector<std::unique_ptr<asio::io_context>> makeContexts(int count)
{
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (int i = 0; i < std::max(1, count); ++i)
        contexts.push_back(std::make_unique<asio::io_context>(1));
    return contexts;
}

} // namespace

HttpServer::HttpServer(const RouteTable& routes, MemoryBudget& budget,
    std::function<HttpAnswer(int status)> refusal, int ioThreads, int workers)
    : _ios(makeContexts(ioThreads))
    , _workers(std::size_t(std::max(1, workers)))
    , _acceptor(*_ios.front())
    , _context { routes, {}, budget, _workers, std::move(refusal) }
{ }

HttpServer::~HttpServer()
{
    stop();
    _workers.join();
}

int HttpServer::bind(const std::string& host, int port)
{
    boost::system::error_code error;
    tcp::resolver resolver(*_ios.front());
    const auto found = resolver.resolve(
        host, std::to_string(port), tcp::resolver::numeric_service | tcp::resolver::passive, error);
    if (error || found.empty())
        return -1;
    const tcp::endpoint endpoint = *found.begin();
    _acceptor.open(endpoint.protocol(), error);
    // Only SO_REUSEADDR: a second service on a taken port must fail, not share it.
    if (!error)
        _acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error)
        _acceptor.bind(endpoint, error);
    if (!error)
        _acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        _acceptor.close(error);
        return -1;
    }
    return _acceptor.local_endpoint().port();
}

bool HttpServer::run()
{
    if (!_acceptor.is_open())
        return false;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& io : _ios)
        guards.push_back(asio::make_work_guard(*io));
    accept();
    _running = true;
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < _ios.size(); ++i)
        threads.emplace_back([io = _ios[i].get()] { io->run(); });
    _ios.front()->run();
    for (auto& thread : threads)
        thread.join();
    _running = false;
    return true;
}

void HttpServer::stop()
{
    asio::post(*_ios.front(), [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
    });
    // The answers of the routes already running are not waited for, but their work is:
    // what they store is stored.
    _workers.join();
    for (auto& io : _ios)
        io->stop();
}

void HttpServer::accept()
{
    _acceptor.async_accept(
        asio::make_strand(*_ios[_nextIo++ % _ios.size()]), [this](boost::system::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !_acceptor.is_open())
                return;
            if (!error) {
                boost::system::error_code ignored;
                // Headers and body go out in one write, but a kept-alive client's next
                // request must not wait for a delayed acknowledgement.
                socket.set_option(tcp::no_delay(true), ignored);
                std::make_shared<HttpConnection>(std::move(socket), _context)->start();
            }
            accept();
        });
}

} // namespace exportservice
