#include "ExpirySweeper.h"
#include "ExportRequest.h"
#include "ExportStore.h"
#include "support/AppUpload.h"
#include "support/PostgresCluster.h"
#include "support/RunningService.h"
#include "support/ServiceCalls.h"
#include "support/TestStores.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using exportservice::ExportStore;
using exportservice::StoreAddress;

namespace {

class PostgresStoreTest : public StoreTest { };

} // namespace

TEST_P(PostgresStoreTest, aServerThatGoesAwayAnswers503AndIsUsedAgainWhenBack)
{
    RunningService running(address());
    // One kept-alive connection: the same serving thread, whose database session the
    // outage breaks, answers before, during and after.
    auto client = running.client();
    client.set_keep_alive(true);
    const auto post = [&client] {
        return client.Post("/createExport",
            appupload::exportBody({ appupload::record(1, "hund") }, {}).toStdString(),
            appupload::contentType().toStdString());
    };
    const std::string before = pathOf(answerOf(post()));

    QString reason;
    ASSERT_TRUE(cluster()->stop(&reason)) << reason.toStdString();
    const auto refused = post();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_NE(refused->body.find("could not be stored; try again later"), std::string::npos)
        << refused->body;
    EXPECT_LT(refused->body.size(), 200u);
    const auto unreadable = client.Get(before);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->status, 503);
    EXPECT_NE(unreadable->body.find("try again later"), std::string::npos);

    ASSERT_TRUE(cluster()->start(&reason)) << reason.toStdString();
    const std::string after = pathOf(answerOf(post()));

    // Gone and back between two requests: the session is found broken only by the next one.
    ASSERT_TRUE(cluster()->stop(&reason)) << reason.toStdString();
    ASSERT_TRUE(cluster()->start(&reason)) << reason.toStdString();
    answerOf(post());
    for (const std::string& path : { before, after }) {
        const auto page = client.Get(path);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200) << path;
        EXPECT_NE(page->body.find(">hund<"), std::string::npos) << path;
    }
}

TEST_P(PostgresStoreTest, logsInWithThePasswordAndNeverShowsIt)
{
    StoreAddress wrong = address();
    wrong.password = QStringLiteral("not-the-password-42");
    ExportStore refused(wrong);
    const QString error = refused.open().reason();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("password authentication failed")))
        << error.toStdString();
    EXPECT_FALSE(error.contains(wrong.password)) << error.toStdString();
    EXPECT_FALSE(wrong.describe().contains(wrong.password));

    // Without one of its own, libpq takes PGPASSWORD.
    StoreAddress fromEnvironment = address();
    fromEnvironment.password.clear();
    qputenv("PGPASSWORD", PostgresCluster::PASSWORD);
    ExportStore store(fromEnvironment);
    const Status opened = store.open();
    EXPECT_TRUE(opened.ok()) << opened.reason().toStdString();
    qunsetenv("PGPASSWORD");
}

TEST_P(PostgresStoreTest, expiryRunsInOneServiceAtATime)
{
    // Two services' stores on one database, each with its own session.
    ExportStore first(address());
    ExportStore second(address());
    const Status firstOpened = first.open();
    ASSERT_TRUE(firstOpened.ok()) << firstOpened.reason().toStdString();
    const Status secondOpened = second.open();
    ASSERT_TRUE(secondOpened.ok()) << secondOpened.reason().toStdString();
    exportservice::ExportRequest request;
    request.bookmarks = request.history = "[]";
    const Result<bool> saved = second.save(QStringLiteral("old"), request, 100);
    ASSERT_TRUE(saved.ok() && *saved) << saved.reason().toStdString();

    ASSERT_TRUE(first.tryLockExpiry());
    EXPECT_FALSE(second.tryLockExpiry());
    const exportservice::Retention retention { 1 };
    exportservice::ExpirySweeper waiting(second, retention, [] { return qint64(100 + 2 * 86400); });
    EXPECT_EQ(waiting.sweep(), 0);
    first.unlockExpiry();
    EXPECT_EQ(waiting.sweep(), 1);
    // The sweep let go of the lock when done.
    EXPECT_TRUE(first.tryLockExpiry());
    first.unlockExpiry();
}

TEST_P(PostgresStoreTest, keepsTheListsCompressedWithLz4AndReadsThemWhole)
{
    ExportStore store(address());
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    // Lists long enough to be compressed at all.
    QJsonArray bookmarks;
    for (int i = 0; i < 200; ++i)
        bookmarks.append(appupload::record(i, QStringLiteral("ord%1").arg(i)));
    exportservice::ExportRequest request;
    request.bookmarks = appupload::json(bookmarks);
    request.history = request.bookmarks;
    const Result<bool> saved = store.save(QStringLiteral("long"), request, 100);
    ASSERT_TRUE(saved.ok() && *saved) << saved.reason().toStdString();

    {
        QSqlDatabase db = address().addConnection(QStringLiteral("compression-reader"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "SELECT pg_column_compression(bookmarks), pg_column_compression(history) FROM "
            "exports WHERE token = 'long'")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("lz4"));
        EXPECT_EQ(query.value(1).toString(), QStringLiteral("lz4"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compression-reader"));
    const auto found = store.find(QStringLiteral("long"));
    ASSERT_TRUE(found.ok() && *found) << found.reason().toStdString();
    EXPECT_EQ((*found)->bookmarks, bookmarks);
    EXPECT_EQ((*found)->history, bookmarks);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PostgresStoreTest, ::testing::Values(StoreKind::PostgreSQL), nameOf);
