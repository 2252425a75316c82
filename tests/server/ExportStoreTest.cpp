#include "ExportStore.h"

#include "ExportRequest.h"
#include "support/AppUpload.h"
#include "support/TestStores.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using exportservice::ExportRequest;
using exportservice::ExportStore;
using exportservice::StoreAddress;
using exportservice::ExportSize;
using exportservice::StoredExport;

namespace {

// What a save came to, told apart in one value so that a case states the one it expects.
enum class SaveResult { Saved, TokenTaken, Failed };

SaveResult outcomeOf(const Result<bool>& saved)
{
    if (!saved.ok())
        return SaveResult::Failed;
    return *saved ? SaveResult::Saved : SaveResult::TokenTaken;
}

// What a look-up came to, told apart in one value as the saves' are.
enum class LookupResult { Found, Missing, Failed };

template <typename Row> LookupResult outcomeOf(const Result<std::optional<Row>>& lookup)
{
    if (!lookup.ok())
        return LookupResult::Failed;
    return *lookup ? LookupResult::Found : LookupResult::Missing;
}

ExportRequest requestOf(const QJsonArray& bookmarks, const QJsonArray& history, qint64 time)
{
    ExportRequest request;
    request.bookmarks = appupload::json(bookmarks);
    request.history = appupload::json(history);
    request.time = time;
    return request;
}

// Runs statements over a connection of its own, beside any store; the tables afterwards.
QStringList tablesAfter(const StoreAddress& address, const QStringList& statements)
{
    QStringList tables;
    {
        QSqlDatabase db = address.addConnection(QStringLiteral("store-test-side"));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        tables = db.tables();
        tables.sort();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("store-test-side"));
    return tables;
}

class ExportStoreTest : public StoreTest { };

} // namespace

TEST_P(ExportStoreTest, keepsAnExportAcrossOpenings)
{
    const QJsonArray bookmarks { appupload::record(1, QStringLiteral("åsna")),
        appupload::record(2, "dog", "en") };
    const QJsonArray history { appupload::record(3, "<b>") };
    {
        ExportStore store(address());
        const Status opened = store.open();
        ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
        ASSERT_EQ(
            outcomeOf(store.save("token-1", requestOf(bookmarks, history, 1700000000), 1700000042)),
            SaveResult::Saved);
    }
    ExportStore reopened(address());
    const Status reopening = reopened.open();
    ASSERT_TRUE(reopening.ok()) << reopening.reason().toStdString();
    const auto found = reopened.find("token-1");
    ASSERT_EQ(outcomeOf(found), LookupResult::Found);
    const StoredExport& stored = **found;
    EXPECT_EQ(stored.bookmarks, bookmarks);
    EXPECT_EQ(stored.history, history);
    EXPECT_EQ(stored.timestamp, 1700000042);
    EXPECT_EQ(stored.sentTime, 1700000000);
    EXPECT_EQ(outcomeOf(reopened.find("token-2")), LookupResult::Missing);
}

TEST_P(ExportStoreTest, refusesATakenTokenAndKeepsTheFirst)
{
    ExportStore store(address());
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    ASSERT_EQ(outcomeOf(store.save("t", requestOf({ appupload::record(1, "first") }, {}, 1), 10)),
        SaveResult::Saved);
    EXPECT_EQ(outcomeOf(store.save("t", requestOf({ appupload::record(2, "second") }, {}, 2), 20)),
        SaveResult::TokenTaken);
    const auto found = store.find("t");
    ASSERT_EQ(outcomeOf(found), LookupResult::Found);
    EXPECT_EQ((*found)->bookmarks, QJsonArray { appupload::record(1, "first") });
    EXPECT_EQ((*found)->timestamp, 10);
    // Still usable: in PostgreSQL a failed insert would have spoilt the session.
    EXPECT_EQ(outcomeOf(store.save("u", requestOf({}, {}, 3), 30)), SaveResult::Saved);
}

TEST_P(ExportStoreTest, measuresAnExportInCharactersWithoutReadingIt)
{
    ExportStore store(address());
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    // Letters beyond ASCII: the budget counts characters, which are not the bytes.
    const ExportRequest request
        = requestOf({ appupload::record(1, QStringLiteral("åsna")) }, { appupload::record(2, "ö") }, 1);
    ASSERT_EQ(outcomeOf(store.save("t", request, 77)), SaveResult::Saved);
    const auto size = store.measure("t");
    ASSERT_EQ(outcomeOf(size), LookupResult::Found);
    EXPECT_EQ((*size)->timestamp, 77);
    EXPECT_EQ((*size)->characters,
        QString::fromUtf8(request.bookmarks).size() + QString::fromUtf8(request.history).size());
    EXPECT_EQ(outcomeOf(store.measure("u")), LookupResult::Missing);
}

TEST_P(ExportStoreTest, takesSavesFromManyThreadsAtOnce)
{
    ExportStore store(address());
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    constexpr int THREADS = 8;
    constexpr int EACH = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures { 0 };
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&store, &failures, t] {
            for (int i = 0; i < EACH; ++i) {
                const QString token = QStringLiteral("%1-%2").arg(t).arg(i);
                if (outcomeOf(
                        store.save(token, requestOf({ appupload::record(i, token) }, {}, t), i))
                    != SaveResult::Saved)
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < EACH; ++i) {
            const QString token = QStringLiteral("%1-%2").arg(t).arg(i);
            const auto found = store.find(token);
            ASSERT_EQ(outcomeOf(found), LookupResult::Found) << token.toStdString();
            EXPECT_EQ((*found)->bookmarks.at(0).toObject().value("value").toString(), token);
        }
    }
}

TEST_P(ExportStoreTest, aSaveTheStoreRefusesTakesNoOtherWithIt)
{
    ExportStore store(address());
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    // The store itself refuses tokens starting "bad", as it might a row it cannot take.
    const bool sqlite = address().kind == StoreAddress::Kind::SQLite;
    tablesAfter(address(),
        sqlite ? QStringList { QStringLiteral(
                     "CREATE TRIGGER refuse BEFORE INSERT ON exports WHEN NEW.token LIKE 'bad%' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END") }
               : QStringList { QStringLiteral(
                                   "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF "
                                   "NEW.token LIKE 'bad%' THEN RAISE EXCEPTION 'refused'; END "
                                   "IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                   QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON exports FOR EACH ROW "
                                  "EXECUTE FUNCTION refuse()") });
    // Saves from many threads at once go in shared transactions; every fifth is refused.
    constexpr int THREADS = 12;
    constexpr int EACH = 20;
    const auto tokenOf = [](int t, int i) {
        return QStringLiteral("%1-%2-%3").arg((t + i) % 5 ? "good" : "bad").arg(t).arg(i);
    };
    std::vector<std::vector<SaveResult>> outcomes(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i)
                outcomes[size_t(t)].push_back(
                    outcomeOf(store.save(tokenOf(t, i), requestOf({}, {}, i), i)));
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < EACH; ++i) {
            const QString token = tokenOf(t, i);
            const bool bad = token.startsWith(QLatin1String("bad"));
            EXPECT_EQ(outcomes[size_t(t)][size_t(i)], bad ? SaveResult::Failed : SaveResult::Saved)
                << token.toStdString();
            EXPECT_EQ(outcomeOf(store.find(token)), bad ? LookupResult::Missing : LookupResult::Found)
                << token.toStdString();
        }
    }
}

TEST_P(ExportStoreTest, deletesTheOldestInBatchesAndKeepsTheRest)
{
    ExportStore store(address());
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(outcomeOf(store.save(QString::number(i), requestOf({}, {}, 1), 100 + i)),
            SaveResult::Saved);
    // Taken at 100..107 are due; a batch of 5 takes five of them, the next the other three.
    EXPECT_EQ(*store.deleteTakenUpTo(107, 5), 5);
    EXPECT_EQ(*store.deleteTakenUpTo(107, 5), 3);
    EXPECT_EQ(*store.deleteTakenUpTo(107, 5), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(outcomeOf(store.find(QString::number(i))),
            i <= 7 ? LookupResult::Missing : LookupResult::Found)
            << i;
}

TEST_P(ExportStoreTest, refusesALaterSchemaAndChangesNothing)
{
    // A store as a later release might leave it: other tables, a higher version.
    const QStringList before = tablesAfter(address(),
        { QStringLiteral("CREATE TABLE schema_version(version INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO schema_version(version) VALUES(%1)")
                .arg(ExportStore::SCHEMA_VERSION + 1),
            QStringLiteral("CREATE TABLE exports_by_owner(owner TEXT, token TEXT)") });
    ExportStore store(address());
    const QString error = store.open().reason();
    EXPECT_FALSE(error.isEmpty());
    const std::string message = error.toStdString();
    EXPECT_NE(
        message.find(
            QStringLiteral("schema version %1").arg(ExportStore::SCHEMA_VERSION + 1).toStdString()),
        std::string::npos)
        << message;
    EXPECT_NE(message.find("newer service"), std::string::npos) << message;
    EXPECT_EQ(tablesAfter(address(), {}), before);
    EXPECT_EQ(tablesAfter(address(), {}),
        (QStringList { QStringLiteral("exports_by_owner"), QStringLiteral("schema_version") }));
}

TEST_P(ExportStoreTest, recordsItsSchemaVersionOnceOnFirstStart)
{
    for (int start = 0; start < 2; ++start) {
        ExportStore store(address());
        const Status opened = store.open();
        ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    }
    QSqlDatabase db = address().addConnection(QStringLiteral("version-reader"));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery query(QStringLiteral("SELECT version FROM schema_version"), db);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), ExportStore::SCHEMA_VERSION);
        EXPECT_FALSE(query.next());
    }
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("version-reader"));
}

INSTANTIATE_FOR_EVERY_STORE(ExportStoreTest);

TEST(ExportStore, opensAFileOfTheFirstLayoutWithItsExports)
{
    // Files written before the schema was versioned: the same table, nothing else.
    QTemporaryDir folder;
    const StoreAddress address = StoreAddress::sqlite(folder.filePath("exports.db"));
    tablesAfter(address,
        { QStringLiteral("CREATE TABLE exports(token TEXT PRIMARY KEY, timestamp INTEGER NOT "
                         "NULL, sent_time INTEGER NOT NULL, bookmarks TEXT NOT NULL, history "
                         "TEXT NOT NULL)"),
            QStringLiteral(
                "INSERT INTO exports VALUES('old', 5, 4, '[{\"value\":\"ko\"}]', '[]')") });
    ExportStore store(address);
    const Status opened = store.open();
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    const auto found = store.find("old");
    ASSERT_EQ(outcomeOf(found), LookupResult::Found);
    EXPECT_EQ((*found)->bookmarks.at(0).toObject().value("value").toString(), "ko");
}

TEST(ExportStore, makesTheFoldersOfItsFileOrSaysWhyNot)
{
    QTemporaryDir folder;
    ExportStore deep(StoreAddress::sqlite(folder.filePath("a/b/exports.db")));
    const Status deepOpening = deep.open();
    EXPECT_TRUE(deepOpening.ok()) << deepOpening.reason().toStdString();

    // A file where the folder should be.
    QFile blocker(folder.filePath("taken"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportStore store(StoreAddress::sqlite(folder.filePath("taken/exports.db")));
    const QString error = store.open().reason();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(outcomeOf(store.save("t", requestOf({}, {}, 1), 1)), SaveResult::Failed);
    EXPECT_EQ(outcomeOf(store.find("t")), LookupResult::Failed);
    EXPECT_EQ(outcomeOf(store.measure("t")), LookupResult::Failed);
}
