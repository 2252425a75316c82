#include "QtPrinters.h"

#include "data/SQLiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SQLiteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        _db = std::make_unique<SQLiteDatabase>(QStringLiteral("sub/test.db"), false, locations());
    }

    FileLocations locations() const
    {
        return FileLocations { _dir.filePath("install"), _dir.path() };
    }

    // Opens the database and fills table t(a, b) with (1,'one'), (2,'two'), (3,'three').
    void openWithRows()
    {
        QDir(_dir.path()).mkdir(QStringLiteral("sub"));
        _db->open();
        ASSERT_TRUE(_db->isOpen());
        SQLiteStatement create(QStringLiteral("CREATE TABLE t(a INTEGER, b TEXT)"));
        ASSERT_FALSE(_db->queryStatementSync(create).isError());
        SQLiteStatement insert(QStringLiteral("INSERT INTO t VALUES(?, ?)"));
        for (const auto& [a, b] :
            { std::pair(1, "one"), std::pair(2, "two"), std::pair(3, "three") }) {
            insert.setParameters({ a, QString::fromLatin1(b) });
            ASSERT_FALSE(_db->queryStatementSync(insert).isError());
        }
    }

    // Runs `statement` by notification and returns every event seen during the call.
    QList<SQLiteEvent> runAsync(SQLiteStatement& statement, int prefetch = -1)
    {
        QList<SQLiteEvent> events;
        const auto connection = QObject::connect(_db.get(), &SQLiteDatabase::ready,
            [&](const SQLiteEvent& event) { events.append(event); });
        _db->queryStatementAsync(statement, prefetch);
        QObject::disconnect(connection);
        return events;
    }

    QTemporaryDir _dir;
    std::unique_ptr<SQLiteDatabase> _db;
};

TEST_F(SQLiteDatabaseTest, OpenedComesOnceAfterBothConnectionsPerOpen)
{
    QDir(_dir.path()).mkdir(QStringLiteral("sub"));
    QList<bool> openWhenNotified;
    QObject::connect(
        _db.get(), &SQLiteDatabase::opened, [&] { openWhenNotified.append(_db->isOpen()); });
    QSignalSpy failed(_db.get(), &SQLiteDatabase::openFailed);

    _db->open();
    EXPECT_EQ(openWhenNotified, QList<bool>({ true }));
    EXPECT_TRUE(QFile::exists(_dir.filePath("sub/test.db")));
    EXPECT_EQ(_db->databasePath(), _dir.filePath("sub/test.db"));

    _db->open();
    EXPECT_EQ(openWhenNotified, QList<bool>({ true, true }));
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(SQLiteDatabaseTest, SyncQueryReturnsRowsNothingOrQueryError)
{
    openWithRows();
    struct Case {
        const char* sql;
        bool isError;
        QList<QVariantMap> rows;
    };
    const Case cases[] = {
        { "SELECT a, b AS bee FROM t WHERE a < 3 ORDER BY a", false,
            { { { "a", 1 }, { "bee", "one" } }, { { "a", 2 }, { "bee", "two" } } } },
        { "SELECT a FROM t WHERE a > 100", false, {} },
        { "INSERT INTO t VALUES(4, 'four')", false, {} },
        { "UPDATE t SET b = 'x' WHERE a = 4", false, {} },
        { "SELECT a FROM missing_table", true, {} },
        { "SELEKT nonsense", true, {} },
    };
    for (const Case& c : cases) {
        SQLiteStatement statement(QString::fromLatin1(c.sql));
        const SQLiteResult result = _db->queryStatementSync(statement);
        EXPECT_EQ(result.isError(), c.isError) << c.sql;
        EXPECT_EQ(result.hasRows(), !c.rows.isEmpty()) << c.sql;
        EXPECT_EQ(result.rows(), c.rows) << c.sql;
        EXPECT_EQ(_db->getResult(statement).rows(), c.rows) << c.sql;
    }
}

TEST_F(SQLiteDatabaseTest, ReadyArrivesInsideTheCallToASubscriberConnectedFirst)
{
    openWithRows();
    bool returned = false;
    QList<QVariantMap> delivered;
    bool deliveredBeforeReturn = false;
    QObject::connect(
        _db.get(), &SQLiteDatabase::ready, _db.get(),
        [&](const SQLiteEvent& event) {
            deliveredBeforeReturn = !returned;
            delivered = event.rows();
            EXPECT_EQ(event.type, QStringLiteral("ready"));
        },
        Qt::SingleShotConnection);

    SQLiteStatement statement(QStringLiteral("SELECT b FROM t WHERE a >= ? ORDER BY a"));
    statement.setParameters({ 2 });
    _db->queryStatementAsync(statement);
    returned = true;

    EXPECT_TRUE(deliveredBeforeReturn);
    EXPECT_EQ(delivered, QList<QVariantMap>({ { { "b", "two" } }, { { "b", "three" } } }));
}

TEST_F(SQLiteDatabaseTest, ReadyHasNoResultForNoMatchOrAFailedStatement)
{
    openWithRows();
    for (const char* sql : { "SELECT a FROM t WHERE a > 100", "SELECT a FROM missing_table" }) {
        SQLiteStatement statement(QString::fromLatin1(sql));
        const QList<SQLiteEvent> events = runAsync(statement);
        ASSERT_EQ(events.size(), 1) << sql;
        EXPECT_FALSE(events.first().result.has_value()) << sql;
    }
}

TEST_F(SQLiteDatabaseTest, AStatementIsReusedWithNewParametersOnEitherConnection)
{
    openWithRows();
    SQLiteStatement statement(QStringLiteral("SELECT b FROM t WHERE a = ?"));
    statement.setParameters({ 1 });
    EXPECT_EQ(
        _db->queryStatementSync(statement).rows(), QList<QVariantMap>({ { { "b", "one" } } }));
    statement.setParameters({ 3 });
    EXPECT_EQ(
        _db->queryStatementSync(statement).rows(), QList<QVariantMap>({ { { "b", "three" } } }));
    statement.setParameters({ 2 });
    const QList<SQLiteEvent> events = runAsync(statement);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().rows(), QList<QVariantMap>({ { { "b", "two" } } }));
    statement.setParameters({ 99 });
    EXPECT_FALSE(_db->queryStatementSync(statement).hasRows());
    EXPECT_FALSE(_db->getResult(statement).hasRows());

    SQLiteStatement all(QStringLiteral("SELECT a FROM t ORDER BY a"));
    const QList<SQLiteEvent> firstTwo = runAsync(all, 2);
    ASSERT_EQ(firstTwo.size(), 1);
    EXPECT_EQ(firstTwo.first().rows(), QList<QVariantMap>({ { { "a", 1 } }, { { "a", 2 } } }));
}

TEST_F(SQLiteDatabaseTest, AStatementThatDidNotCompileIsCompiledOnTheNextCall)
{
    QDir(_dir.path()).mkdir(QStringLiteral("sub"));
    _db->open();
    SQLiteStatement select(QStringLiteral("SELECT x FROM later"));
    EXPECT_TRUE(_db->queryStatementSync(select).isError());
    SQLiteStatement create(QStringLiteral("CREATE TABLE later(x)"));
    SQLiteStatement insert(QStringLiteral("INSERT INTO later VALUES(7)"));
    _db->queryStatementSync(create);
    _db->queryStatementSync(insert);
    EXPECT_EQ(_db->queryStatementSync(select).rows(), QList<QVariantMap>({ { { "x", 7 } } }));
}

TEST_F(SQLiteDatabaseTest, QueriesBeforeOpenFailQuietly)
{
    SQLiteStatement statement(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(_db->queryStatementSync(statement).isError());
    const QList<SQLiteEvent> events = runAsync(statement);
    ASSERT_EQ(events.size(), 1);
    EXPECT_FALSE(events.first().result.has_value());
}

TEST(SQLiteDatabaseLocationTest, WithoutABaseDirectoryBothConnectionsAreInMemory)
{
    SQLiteDatabase db(QStringLiteral("test.db"), false, FileLocations { QString(), QString() });
    QSignalSpy opened(&db, &SQLiteDatabase::opened);
    db.open();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(db.databasePath().isEmpty());

    SQLiteStatement create(QStringLiteral("CREATE TABLE t(a)"));
    SQLiteStatement insert(QStringLiteral("INSERT INTO t VALUES(5)"));
    SQLiteStatement select(QStringLiteral("SELECT a FROM t"));
    EXPECT_FALSE(db.queryStatementSync(create).isError());
    EXPECT_FALSE(db.queryStatementSync(insert).isError());
    EXPECT_EQ(db.queryStatementSync(select).rows(), QList<QVariantMap>({ { { "a", 5 } } }));
    // Each connection has its own private database: the second does not see the table.
    QList<SQLiteEvent> events;
    QObject::connect(&db, &SQLiteDatabase::ready, [&](const SQLiteEvent& e) { events.append(e); });
    db.queryStatementAsync(select);
    ASSERT_EQ(events.size(), 1);
    EXPECT_FALSE(events.first().result.has_value());
}

TEST(SQLiteDatabaseLocationTest, AnInstalledFileIsReadOnlyAndNeverCreated)
{
    QTemporaryDir dir;
    const FileLocations locations { dir.path(), QString() };
    {
        SQLiteDatabase missing(QStringLiteral("absent.db"), true, locations);
        QSignalSpy opened(&missing, &SQLiteDatabase::opened);
        QSignalSpy failed(&missing, &SQLiteDatabase::openFailed);
        missing.open();
        EXPECT_EQ(opened.count(), 0);
        EXPECT_EQ(failed.count(), 1);
        EXPECT_FALSE(missing.openError().isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath("absent.db")));
    }
    {
        SQLiteDatabase writer(
            QStringLiteral("present.db"), false, FileLocations { QString(), dir.path() });
        writer.open();
        SQLiteStatement create(QStringLiteral("CREATE TABLE t(a)"));
        ASSERT_FALSE(writer.queryStatementSync(create).isError());
    }
    SQLiteDatabase installed(QStringLiteral("present.db"), true, locations);
    QSignalSpy opened(&installed, &SQLiteDatabase::opened);
    installed.open();
    ASSERT_EQ(opened.count(), 1);
    SQLiteStatement insert(QStringLiteral("INSERT INTO t VALUES(1)"));
    EXPECT_TRUE(installed.queryStatementSync(insert).isError());
}

} // namespace
