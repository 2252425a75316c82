#include "platform/NetworkModule.h"

#include "platform/HttpLoader.h"
#include "ui/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a loader reported, heard from right after post() returned.
struct Heard {
    explicit Heard(HttpLoader* loader)
        : loader(loader)
        , statuses(loader, &HttpLoader::statusReceived)
        , ioErrors(loader, &HttpLoader::ioError)
        , completions(loader, &HttpLoader::completed)
    { }
    bool completed()
    {
        return QTest::qWaitFor([this] { return completions.count() > 0; }, 10000);
    }

    QPointer<HttpLoader> loader;
    QSignalSpy statuses, ioErrors, completions;
};

const QByteArray REQUEST_BODY = "{\"words\":[]}";

} // namespace

// Without its module the app still runs: each export fails as one that cannot start
// does, with the reason, and nothing can be told of the interfaces.
TEST(NetworkModule, WithoutItsModuleEveryPostFailsLaterWithTheReasonAndNoInterfacesAreListed)
{
    QTemporaryDir dir;
    QFile notALibrary(dir.filePath("wendra-network.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a shared object\n");
    notALibrary.close();
    const struct {
        const char* what;
        QString file;
    } cases[] = { { "missing", dir.filePath("missing/wendra-network.so") },
        { "not a library", notALibrary.fileName() } };

    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        NetworkModule network(each.file);
        EXPECT_EQ(network.list(), std::nullopt);
        EXPECT_FALSE(network.loadError().isEmpty());

        for (int attempt = 0; attempt < 2; ++attempt) {
            QObject parent;
            Heard heard(
                network.post(QUrl("http://127.0.0.1:9/createExport"), {}, REQUEST_BODY, &parent));
            EXPECT_EQ(heard.ioErrors.count(), 0) << "reported before the caller could listen";
            ASSERT_TRUE(heard.completed());
            EXPECT_EQ(heard.statuses.count(), 0);
            ASSERT_EQ(heard.ioErrors.count(), 1);
            const QString reason = heard.ioErrors.at(0).at(0).toString();
            EXPECT_TRUE(reason.startsWith("Networking could not be loaded: "))
                << reason.toStdString();
            EXPECT_TRUE(reason.contains(network.loadError())) << reason.toStdString();
            EXPECT_EQ(heard.completions.at(0).at(0).toByteArray(), QByteArray());
            EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard.loader.isNull(); }, 10000))
                << "the loader deletes itself after its completion";
        }
    }
}

TEST(NetworkModule, TheBuiltModuleSendsThePostAndListsLoopbackAsActive)
{
    NetworkModule network(QStringLiteral(WENDRA_NETWORK_MODULE));
    const auto interfaces = network.list();
    ASSERT_TRUE(interfaces.has_value()) << network.loadError().toStdString();
    const auto loopback = std::find_if(interfaces->begin(), interfaces->end(),
        [](const NetworkInterfaces::Interface& each) { return each.name == "lo"; });
    ASSERT_NE(loopback, interfaces->end());
    EXPECT_TRUE(loopback->active);

    LoopbackHttpServer server;
    server.answer = { 201, "{\"link\":\"x\"}" };
    QObject parent;
    Heard answered(network.post(
        server.url(), { { "Content-Type", "application/json" } }, REQUEST_BODY, &parent));
    ASSERT_TRUE(answered.completed());
    EXPECT_EQ(answered.ioErrors.count(), 0);
    ASSERT_EQ(answered.statuses.count(), 1);
    EXPECT_EQ(answered.statuses.at(0).at(0).toInt(), 201);
    EXPECT_EQ(answered.completions.at(0).at(0).toByteArray(), "{\"link\":\"x\"}");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(LoopbackHttpServer::head(server.requests.at(0)).startsWith("POST /createExport "));
    EXPECT_TRUE(
        LoopbackHttpServer::head(server.requests.at(0)).contains("Content-Type: application/json"));
    EXPECT_EQ(LoopbackHttpServer::body(server.requests.at(0)), REQUEST_BODY);

    // A loader whose owner goes before the answer goes with it, and its request too.
    server.answer.hang = true;
    auto* owner = new QObject;
    Heard abandoned(network.post(server.url(), {}, REQUEST_BODY, owner));
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.requests.size() == 2; }, 10000));
    delete owner;
    EXPECT_TRUE(abandoned.loader.isNull());

    server.close();
    Heard refused(network.post(server.url(), {}, REQUEST_BODY, &parent));
    ASSERT_TRUE(refused.completed());
    EXPECT_EQ(refused.statuses.count(), 0);
    EXPECT_EQ(refused.ioErrors.count(), 1);
}
