#include "support/AppUpload.h"
#include "support/RawConnection.h"
#include "support/RunningService.h"
#include "support/ServiceCalls.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

const QByteArray UPLOAD_HEAD = "POST /createExport HTTP/1.1\r\nHost: x\r\nContent-Type: "
    + appupload::contentType() + "\r\n";

QByteArray upload(const QString& word)
{
    const QByteArray body = appupload::exportBody({ appupload::record(1, word) }, {});
    return UPLOAD_HEAD + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray get(const QByteArray& path, const QByteArray& headers = {})
{
    return "GET " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n";
}

// The path of the link of an export of word, uploaded as the app does.
QByteArray uploadedLink(const RunningService& running, const QString& word)
{
    return QByteArray::fromStdString(pathOf(
        answerOf(postExport(running, appupload::exportBody({ appupload::record(1, word) }, {})))));
}

} // namespace

TEST(StrictHttp, ambiguousFramingAndHostsAreRefused)
{
    RunningService running;
    const QByteArray body = appupload::exportBody({ appupload::record(1, "hund") }, {});
    const QByteArray length = QByteArray::number(body.size());
    struct Case {
        const char* what;
        QByteArray request;
    };
    const Case cases[] = {
        { "two lengths",
            UPLOAD_HEAD + "Content-Length: " + length + "\r\nContent-Length: 5\r\n\r\n" + body },
        { "a list of lengths", UPLOAD_HEAD + "Content-Length: " + length + ", 5\r\n\r\n" + body },
        { "a signed length", UPLOAD_HEAD + "Content-Length: +" + length + "\r\n\r\n" + body },
        { "a negative length", get("/export/x", "Content-Length: -1\r\n") },
        { "length and chunked",
            UPLOAD_HEAD + "Content-Length: " + length
                + "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" },
        { "a coding not chunked", get("/export/x", "Transfer-Encoding: gzip\r\n") },
        { "two hosts", "GET /export/x HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n" },
        { "no host", "GET /export/x HTTP/1.1\r\n\r\n" },
        { "a line without a colon", get("/export/x", "Cache-Control no-cache\r\n") },
        { "a target that is not a path", "GET http:x HTTP/1.1\r\nHost: x\r\n\r\n" },
    };
    for (const Case& c : cases) {
        RawConnection connection(running.port());
        ASSERT_TRUE(connection.send(c.request)) << c.what;
        const auto answer = connection.readAnswer(10s);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, 400) << c.what;
        // What follows a request of unknown length cannot be trusted to be a request.
        EXPECT_TRUE(connection.closedWithin(10s)) << c.what;
    }
    EXPECT_EQ(running.storedExports(), 0);
}

TEST(StrictHttp, pipelinedRequestsAreAnsweredInOrder)
{
    RunningService running;
    const QByteArray link = uploadedLink(running, "hund");
    RawConnection connection(running.port());
    // One write: an upload, the earlier export's page, a missing page, another upload.
    ASSERT_TRUE(connection.send(upload("katt") + get(link) + get("/export/nope") + upload("älg")));
    const auto first = connection.readAnswer(10s);
    const auto page = connection.readAnswer(10s);
    const auto missing = connection.readAnswer(10s);
    const auto last = connection.readAnswer(10s);
    ASSERT_TRUE(first && page && missing && last);
    EXPECT_EQ(first->status, 200);
    EXPECT_TRUE(first->body.contains("\"link\""));
    EXPECT_EQ(page->status, 200);
    EXPECT_TRUE(page->body.contains(">hund<"));
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(last->status, 200);
    EXPECT_EQ(running.storedExports(), 3);
}

TEST(StrictHttp, rangesAreIgnoredAndThePageServedWhole)
{
    RunningService running;
    const QByteArray link = uploadedLink(running, "hund");
    RawConnection connection(running.port());
    ASSERT_TRUE(connection.send(get(link)));
    const auto whole = connection.readAnswer(10s);
    ASSERT_TRUE(whole);
    // Seven hundred ranges of the whole page: once made the answer hundreds of times the
    // page.
    QByteArray ranges = "Range: bytes=0-";
    for (int i = 0; i < 700; ++i)
        ranges += ",0-";
    ASSERT_TRUE(connection.send(get(link, ranges + "\r\n")));
    const auto ranged = connection.readAnswer(10s);
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 200);
    EXPECT_EQ(ranged->body, whole->body);
    EXPECT_FALSE(ranged->headers.toLower().contains("content-range"));
}

TEST(StrictHttp, aHeaderFloodIsRefusedAfterItsFirstBytes)
{
    RunningService running;
    const QByteArray start = "GET /export/x HTTP/1.1\r\nHost: x\r\n";
    // 4 MiB of small headers, and one header line longer than the whole head may be:
    // both are a head too large (431), not a target too long (414).
    QByteArray flood = start;
    while (flood.size() < 4 * 1024 * 1024)
        flood += "X-A: b\r\n";
    const QByteArray longLine = start + "X-A: " + QByteArray(20 * 1024, 'b') + "\r\n\r\n";
    for (const QByteArray& head : { flood, longLine }) {
        RawConnection connection(running.port());
        connection.send(head);
        const auto answer = connection.readAnswer(10s);
        ASSERT_TRUE(answer) << head.size();
        EXPECT_EQ(answer->status, 431) << head.size();
        EXPECT_TRUE(connection.closedWithin(10s)) << head.size();
    }
    // The service is still there.
    answerOf(postExport(running, appupload::exportBody({}, {})));
}
