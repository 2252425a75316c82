#include "MhdFrontEnd.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

using exportservice::HttpAnswer;
using exportservice::HttpRequest;
using exportservice::RouteTable;

namespace {

using SharedBody = std::shared_ptr<const std::string>;

// Queues answer; the response holds a reference to its body until MHD has sent it, so a
// cached page goes out without a copy, as it does through the service's own layer.
MHD_Result respond(MHD_Connection* connection, const HttpAnswer& answer)
{
    auto* body = new SharedBody(answer.body ? answer.body : std::make_shared<const std::string>());
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls((*body)->size(),
        const_cast<char*>((*body)->data()),
        [](void* held) { delete static_cast<SharedBody*>(held); }, body);
    if (!response) {
        delete body;
        return MHD_NO;
    }
    if (!answer.contentType.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    for (const auto& [name, value] : answer.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    if (answer.close)
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result refuse(MHD_Connection* connection, int status, const std::string& allowed = {})
{
    HttpAnswer answer = HttpAnswer::text(status, "refused");
    if (status == MHD_HTTP_SERVICE_UNAVAILABLE)
        answer.setHeader("Retry-After", "5");
    if (!allowed.empty())
        answer.setHeader("Allow", allowed);
    answer.close = true;
    return respond(connection, answer);
}

std::string headerOf(MHD_Connection* connection, const char* name)
{
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

} // namespace

struct MhdFrontEnd::Exchange {
    const RouteTable::Route* route = nullptr;
    HttpRequest request;
    exportservice::MemoryBudget::Reservation reservation;
    // A refusal went out before the body was read; what still comes is dropped.
    bool refused = false;
};

struct MhdFrontEnd::Callbacks {
    static MHD_Result onRequest(void* self, MHD_Connection* connection, const char* url,
        const char* method, const char*, const char* uploadData, size_t* uploadDataSize,
        void** state)
    {
        auto& front = *static_cast<MhdFrontEnd*>(self);
        if (!*state) {
            auto* exchange = new Exchange;
            *state = exchange;
            exchange->refused = !front.begin(connection, url, method, *exchange);
            return MHD_YES;
        }
        auto& exchange = *static_cast<Exchange*>(*state);
        if (exchange.refused) {
            *uploadDataSize = 0;
            return MHD_YES;
        }
        if (*uploadDataSize > 0) {
            // A chunked body past the route's limit; its length was not known up front.
            if (exchange.request.body.size() + *uploadDataSize > exchange.route->maxBody)
                return MHD_NO;
            exchange.request.body.append(uploadData, *uploadDataSize);
            *uploadDataSize = 0;
            return MHD_YES;
        }
        front.finish(connection, exchange);
        return MHD_YES;
    }

    static void onCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
    {
        delete static_cast<Exchange*>(*state);
        *state = nullptr;
    }
};

MhdFrontEnd::MhdFrontEnd(const RouteTable& routes, std::size_t memoryBudget)
    : _routes(routes)
    , _budget(memoryBudget)
{ }

MhdFrontEnd::~MhdFrontEnd()
{
    if (_daemon)
        MHD_stop_daemon(_daemon);
}

bool MhdFrontEnd::start(int port, int threads, const exportservice::ConnectionLimits& limits)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto idleSeconds
        = std::chrono::duration_cast<std::chrono::seconds>(limits.idleTimeout).count();
    // The pool holds the head and the read buffer together: twice the head's limit leaves
    // a head of the service's largest room beside the buffer.
    const size_t poolBytes = 2 * limits.maxHeaderBytes;
    _daemon = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO, 0, nullptr, nullptr,
        &Callbacks::onRequest, this, MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_THREAD_POOL_SIZE,
        unsigned(threads), MHD_OPTION_CONNECTION_TIMEOUT, unsigned(idleSeconds),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, poolBytes, MHD_OPTION_CONNECTION_LIMIT, 10000u,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, unsigned(SOMAXCONN), MHD_OPTION_NOTIFY_COMPLETED,
        &Callbacks::onCompleted, this, MHD_OPTION_END);
    return _daemon != nullptr;
}

bool MhdFrontEnd::begin(
    MHD_Connection* connection, const char* url, const char* method, Exchange& exchange)
{
    const auto match = _routes.find(method, url);
    if (!match.route) {
        refuse(connection, match.allowed.empty() ? 404 : 405, match.allowed);
        return false;
    }
    const std::string length = headerOf(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    const size_t declared = length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
    const bool chunked = !headerOf(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING).empty();
    const bool hasBody = chunked || declared > 0;
    if (hasBody && (match.route->maxBody == 0 || declared > match.route->maxBody)) {
        refuse(connection, 413);
        return false;
    }
    if (hasBody) {
        const size_t bytes = declared > 0 ? declared : match.route->maxBody;
        exchange.reservation = _budget.take(bytes * match.route->memoryPerBodyByte);
        if (!exchange.reservation.isHeld()) {
            refuse(connection, 503);
            return false;
        }
        exchange.request.body.reserve(declared);
    }
    exchange.route = match.route;
    exchange.request.method = method;
    exchange.request.path = url;
    exchange.request.capture = match.capture;
    exchange.request.contentType = headerOf(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
    return true;
}

void MhdFrontEnd::finish(MHD_Connection* connection, Exchange& exchange)
{
    std::optional<HttpAnswer> answer;
    try {
        answer = exchange.route->handler(exchange.request);
    } catch (const std::bad_alloc&) {
        answer = HttpAnswer::text(503, "out of memory");
        answer->setHeader("Retry-After", "5");
    } catch (...) {
        answer = HttpAnswer::text(500, "failed");
    }
    exchange.request = {};
    exchange.reservation.release();
    respond(connection, *answer);
}
