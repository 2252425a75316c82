#include "HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <ctime>
#include <iterator>
#include <new>

namespace exportservice {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// What the service reads and drops, at most, of a request refused before its body was
// read, so that a client that sends its whole body before it reads sees the answer
// rather than a reset: a little more than the largest body, while it keeps coming.
constexpr std::size_t DRAIN_SLACK_BYTES = 1024 * 1024;
constexpr std::chrono::seconds DRAIN_PAUSE { 1 };

// The request's path without its query; empty when the target is not a path.
std::string pathOf(beast::string_view target)
{
    if (target.empty() || target.front() != '/')
        return {};
    const auto query = target.find('?');
    return std::string(target.substr(0, query));
}

// Now, as an HTTP date: "Fri, 25 Dec 2026 20:40:13 GMT"; formatted once a second per
// thread, not per answer.
const std::string& httpDate()
{
    thread_local std::time_t formatted = -1;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now == formatted)
        return text;
    std::tm utc {};
    gmtime_r(&now, &utc);
    char line[40];
    text.assign(line, std::strftime(line, sizeof(line), "%a, %d %b %Y %H:%M:%S GMT", &utc));
    formatted = now;
    return text;
}

// What the route answers to call, failures included.
template <typename Handler> auto answerOf(const Handler& handler, const HttpRequest& call,
    const std::function<HttpAnswer(int status)>& refusal) -> decltype(handler(call))
{
    try {
        return handler(call);
    } catch (const std::bad_alloc&) {
        HttpAnswer answer = refusal(503);
        answer.setHeader("Retry-After", "5");
        return answer;
    } catch (...) {
        return refusal(500);
    }
}

bool hasBody(const http::request_parser<http::string_body>& parser)
{
    return parser.chunked() || (parser.content_length() && *parser.content_length() > 0);
}

} // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, const HttpContext& context)
    : _stream(std::move(socket))
    , _context(context)
{ }

void HttpConnection::start()
{
    asio::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

void HttpConnection::awaitRequest()
{
    // A pipelined request is already here; otherwise its first byte starts its clocks.
    if (_buffer.size() > 0)
        return readHeader();
    _stream.expires_after(_context.limits.idleTimeout);
    _stream.async_read_some(_buffer.prepare(4096),
        [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
            if (error)
                return self->_stream.close();
            self->_buffer.commit(bytes);
            self->readHeader();
        });
}

void HttpConnection::readHeader()
{
    _requestStart = Clock::now();
    _parser.emplace();
    _parser->header_limit(std::uint32_t(_context.limits.maxHeaderBytes));
    // Until the route is known, a declared length beyond every route's is refused.
    _parser->body_limit(std::uint64_t(_context.routes.largestBody()));
    _stream.expires_at(_requestStart + _context.limits.headerTimeout);
    http::async_read_header(_stream, _buffer, *_parser,
        [self = shared_from_this()](
            beast::error_code error, std::size_t) { self->onHeader(error); });
}

void HttpConnection::onHeader(beast::error_code error)
{
    if (error == http::error::header_limit) {
        // The parser names the target once the request line is whole; until then the
        // target is what is too long. (The buffer cannot tell: the parsed line has left it.)
        const bool inTarget = _parser->get().target().empty();
        return refuse(inTarget ? 414 : 431, true);
    }
    if (error == http::error::body_limit)
        return refuse(413, true);
    if (error == beast::error::timeout || error == http::error::end_of_stream
        || error == asio::error::eof || error == asio::error::connection_reset)
        return _stream.close();
    if (error)
        return refuse(400, true);

    const auto& head = _parser->get();
    _version = head.version();
    _keepAlive = head.keep_alive();
    _isHead = head.method() == http::verb::head;
    const auto hosts = head.equal_range(http::field::host);
    const auto hostCount = std::distance(hosts.first, hosts.second);
    // One Host, which HTTP/1.1 requires; two could name different sites to different
    // readers of the request.
    if (hostCount > 1 || (hostCount == 0 && _version >= 11))
        return refuse(400, true);
    // A coding other than chunked last leaves the body's end unknown.
    if (head.count(http::field::transfer_encoding) > 0 && !_parser->chunked())
        return refuse(400, true);
    const std::string path = pathOf(head.target());
    if (path.empty())
        return refuse(400, true);

    const bool body = hasBody(*_parser);
    const auto match = _context.routes.find(std::string(head.method_string()), path);
    if (!match.route) {
        if (match.allowed.empty())
            return refuse(404, body);
        HttpAnswer answer = _context.refusal(405);
        answer.setHeader("Allow", match.allowed);
        answer.close = body;
        return this->answer(std::move(answer));
    }
    if (body && match.route->maxBody == 0)
        return refuse(413, true);
    if (!body)
        return run(*match.route, match.capture, _parser->release());
    const auto declared = _parser->content_length();
    if (declared && *declared > match.route->maxBody)
        return refuse(413, true);
    readBody(*match.route, match.capture);
}

void HttpConnection::readBody(const RouteTable::Route& route, std::string capture)
{
    const auto declared = _parser->content_length();
    const std::size_t bytes = declared ? std::size_t(*declared) : route.maxBody;
    _reservation = _context.budget.take(bytes * route.memoryPerBodyByte);
    if (!_reservation.isHeld())
        return refuse(503, true);
    _parser->body_limit(route.maxBody);
    auto readIt = [this, &route, capture = std::move(capture)]() mutable {
        _stream.expires_at(_requestStart + _context.limits.requestTimeout);
        http::async_read(_stream, _buffer, *_parser,
            [self = shared_from_this(), &route, capture = std::move(capture)](
                beast::error_code error, std::size_t) mutable {
                if (error == http::error::body_limit)
                    return self->refuse(413, true);
                if (error == beast::error::timeout || error == http::error::partial_message
                    || error == asio::error::eof || error == asio::error::connection_reset)
                    return self->_stream.close();
                if (error)
                    return self->refuse(400, true);
                self->run(route, std::move(capture), self->_parser->release());
            });
    };
    if (!beast::iequals(_parser->get()[http::field::expect], "100-continue"))
        return readIt();
    auto goOn
        = std::make_shared<http::response<http::empty_body>>(http::status::continue_, _version);
    _stream.expires_after(_context.limits.writeTimeout);
    http::async_write(_stream, *goOn,
        [self = shared_from_this(), goOn, readIt = std::move(readIt)](
            beast::error_code error, std::size_t) mutable {
            if (error)
                return self->_stream.close();
            readIt();
        });
}

void HttpConnection::run(const RouteTable::Route& route, std::string capture, Request request)
{
    HttpRequest call;
    call.method = std::string(request.method_string());
    call.path = pathOf(request.target());
    call.capture = std::move(capture);
    call.contentType = std::string(request[http::field::content_type]);
    call.body = std::move(request.body());
    if (route.quick) {
        if (auto quick = answerOf(route.quick, call, _context.refusal))
            return answer(std::move(*quick));
    }
    // Nothing is read while the route runs; what a pipelining client sends waits in the
    // socket until this answer is out.
    _stream.expires_never();
    auto work = [self = shared_from_this(), &route, call = std::move(call)]() mutable {
        HttpAnswer answer = answerOf(route.handler, call, self->_context.refusal);
        call = {};
        // Written from here: nothing else of the connection runs while its route does, and
        // the write's first attempt then costs no hand-over back to an I/O thread.
        self->answer(std::move(answer));
    };
    asio::post(_context.workers, std::move(work));
}

void HttpConnection::refuse(int status, bool close)
{
    HttpAnswer answer = _context.refusal(status);
    if (status == 503)
        answer.setHeader("Retry-After", "5");
    answer.close = close;
    this->answer(std::move(answer));
}

void HttpConnection::answer(HttpAnswer answer)
{
    _reservation.release();
    _parser.reset();
    const bool close = answer.close || !_keepAlive;
    _answerBody = answer.body ? answer.body : std::make_shared<const std::string>();
    _answer.emplace(http::status(answer.status), _version);
    auto& response = *_answer;
    response.set(http::field::date, httpDate());
    if (!answer.contentType.empty())
        response.set(http::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers)
        response.insert(name, value);
    response.content_length(_answerBody->size());
    if (!_isHead)
        response.body() = { _answerBody->data(), _answerBody->size() };
    response.keep_alive(!close);
    _stream.expires_after(_context.limits.writeTimeout);
    http::async_write(_stream, response,
        [self = shared_from_this(), close](
            beast::error_code error, std::size_t) { self->onWritten(error, close); });
}

void HttpConnection::onWritten(beast::error_code error, bool close)
{
    _answer.reset();
    _answerBody.reset();
    if (error)
        return _stream.close();
    if (close)
        return closeGently();
    awaitRequest();
}

void HttpConnection::closeGently()
{
    beast::error_code ignored;
    _stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    _buffer.clear();
    _drained = 0;
    drain();
}

void HttpConnection::drain()
{
    _stream.expires_after(
        std::min<std::chrono::milliseconds>(DRAIN_PAUSE, _context.limits.idleTimeout));
    _stream.async_read_some(_buffer.prepare(16384),
        [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
            self->_drained += bytes;
            self->_buffer.clear();
            if (error || self->_drained > self->_context.routes.largestBody() + DRAIN_SLACK_BYTES)
                return self->_stream.close();
            self->drain();
        });
}

} // namespace exportservice
