#include "HttpServer.h"
#include "MemoryBudget.h"
#include "RouteTable.h"

#include "support/RawConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <new>
#include <optional>
#include <thread>
#include <utility>

using namespace std::chrono_literals;
using namespace exportservice;

namespace {

constexpr std::size_t BUDGET = 1024 * 1024;
// Two of these do not fit in the budget at once, so a share not given back shows.
constexpr int BODY_BYTES = 600 * 1024;

// An HTTP server on a free loopback port, over a table the test fills, run on a thread
// of its own until the end of the test.
class ServedRoutes {
public:
    explicit ServedRoutes(RouteTable routes)
        : _routes(std::move(routes))
        , _server(
              _routes, _budget, [](int status) { return HttpAnswer::text(status, "refused"); }, 1,
              2)
    {
        _port = _server.bind("127.0.0.1", 0);
        _thread = std::thread([this] { _server.run(); });
    }
    ~ServedRoutes()
    {
        _server.stop();
        _thread.join();
    }

    int port() const { return _port; }
    const MemoryBudget& budget() const { return _budget; }

private:
    RouteTable _routes;
    MemoryBudget _budget { BUDGET };
    HttpServer _server;
    int _port = -1;
    std::thread _thread;
};

QByteArray post(char fill)
{
    return "POST /work HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(BODY_BYTES)
        + "\r\n\r\n" + QByteArray(BODY_BYTES, fill);
}

} // namespace

TEST(HttpServer, aRouteOutOfMemoryIsAnswered503AndTheServiceGoesOn)
{
    // The route's work runs out of memory on a body of 'x' and answers the others.
    RouteTable routes;
    routes.add({ "POST", "/work", std::size_t(BODY_BYTES), 1, [](const HttpRequest& request) {
                    if (request.body.front() == 'x')
                        throw std::bad_alloc();
                    HttpAnswer answer;
                    answer.setBody(std::to_string(request.body.size()), "text/plain");
                    return answer;
                } });
    routes.add({ "GET", "/ping", 0, 1, [](const HttpRequest&) {
                    HttpAnswer answer;
                    answer.setBody("pong", "text/plain");
                    return answer;
                } });
    ServedRoutes served(std::move(routes));
    ASSERT_GT(served.port(), 0);

    RawConnection connection(served.port());
    ASSERT_TRUE(connection.send(post('x')));
    const auto refused = connection.readAnswer(10s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_TRUE(refused->headers.toLower().contains("\r\nretry-after: "));

    // The same connection is served on, and the failed work gave its share of the budget
    // back: this body would not fit beside the first.
    ASSERT_TRUE(connection.send(post('y')));
    const auto taken = connection.readAnswer(10s);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);
    EXPECT_EQ(taken->body, QByteArray::number(BODY_BYTES));

    RawConnection other(served.port());
    ASSERT_TRUE(other.send("GET /ping HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto ping = other.readAnswer(10s);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 200);
    EXPECT_EQ(ping->body, "pong");
    EXPECT_EQ(served.budget().inUse(), 0u);
}

TEST(HttpServer, anAnswerFromMemoryNeedsNoWorkerAndKeepsPipelinedOrder)
{
    // "/page/kept" is answered from memory; any other page needs a worker, and every
    // worker waits until the test lets them go.
    std::promise<void> letGo;
    const std::shared_future<void> released = letGo.get_future().share();
    std::atomic<int> handled { 0 };
    RouteTable routes;
    routes.add({ "GET", "/page/*", 0, 1,
        [&](const HttpRequest& request) {
            ++handled;
            released.wait();
            HttpAnswer answer;
            answer.setBody("worked " + request.capture, "text/plain");
            return answer;
        },
        [](const HttpRequest& request) -> std::optional<HttpAnswer> {
            if (request.capture != "kept")
                return std::nullopt;
            HttpAnswer answer;
            answer.setBody("from memory", "text/plain");
            return answer;
        } });
    ServedRoutes served(std::move(routes));
    // Before the server stops, whatever fails: it waits for its workers.
    struct Release {
        std::promise<void>& promise;
        bool done = false;
        void now()
        {
            if (!std::exchange(done, true))
                promise.set_value();
        }
        ~Release() { now(); }
    } release { letGo };
    ASSERT_GT(served.port(), 0);

    // Both workers taken; the second connection pipelines a kept page behind its slow one.
    RawConnection first(served.port());
    RawConnection second(served.port());
    ASSERT_TRUE(first.send("GET /page/a HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(second.send("GET /page/b HTTP/1.1\r\nHost: x\r\n\r\n"
                            "GET /page/kept HTTP/1.1\r\nHost: x\r\n\r\n"));

    RawConnection third(served.port());
    ASSERT_TRUE(third.send("GET /page/kept HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto kept = third.readAnswer(10s);
    release.now();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200);
    EXPECT_EQ(kept->body, "from memory");

    const auto slow = second.readAnswer(10s);
    const auto behind = second.readAnswer(10s);
    ASSERT_TRUE(slow && behind);
    EXPECT_EQ(slow->body, "worked b");
    EXPECT_EQ(behind->body, "from memory");
    const auto other = first.readAnswer(10s);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, "worked a");
    EXPECT_EQ(handled.load(), 2);
}
