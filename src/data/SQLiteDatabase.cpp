#include "data/SQLiteDatabase.h"

#include <QDir>
#include <QSqlError>

namespace {

const char* const DRIVER = "QSQLITE";

QString connectionName(const void* owner, int generation, const char* role)
{
    return QString::asprintf("wendra-%p-%d-%s", owner, generation, role);
}

} // namespace

SQLiteDatabase::SQLiteDatabase(
    const QString& dbName, bool isAppDir, const FileLocations& locations, QObject* parent)
    : QObject(parent)
    , _dbName(dbName)
    , _isAppDir(isAppDir)
    , _locations(locations)
{ }

SQLiteDatabase::~SQLiteDatabase()
{
    closeConnections();
}

void SQLiteDatabase::open()
{
    if (!_isInitated) {
        _isInitated = true;
        init();
    }
    if (isOpen()) {
        onConnectionsReady();
        return;
    }
    openConnections();
}

void SQLiteDatabase::init()
{
    setupDatabase();
}

bool SQLiteDatabase::setupDatabase()
{
    const QString& base = _isAppDir ? _locations.installDir : _locations.documentsDir;
    if (base.isEmpty()) {
        _db.reset();
        return false;
    }
    _db = QDir(base).filePath(_dbName);
    return true;
}

void SQLiteDatabase::reopenInMemory()
{
    closeConnections();
    _db.reset();
    openConnections();
}

void SQLiteDatabase::openConnections()
{
    _openStatus = Status();
    ++_generation;
    Status status = openConnection(_syncConn, connectionName(this, _generation, "sync"));
    if (status.ok())
        status = openConnection(_asyncConn, connectionName(this, _generation, "async"));
    if (!status.ok()) {
        closeConnections();
        onOpenFailed(status);
        return;
    }
    onConnectionsReady();
}

Status SQLiteDatabase::openConnection(QSqlDatabase& connection, const QString& name)
{
    connection = QSqlDatabase::addDatabase(QString::fromLatin1(DRIVER), name);
    if (!connection.isValid())
        return Status::failure(QStringLiteral("SQLite driver not available"));
    if (!_db) {
        connection.setDatabaseName(QStringLiteral(":memory:"));
    } else {
        connection.setDatabaseName(*_db);
        // The read-only flag also keeps a missing file from being created.
        if (_isAppDir)
            connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (connection.open())
        return {};
    return Status::failure(QStringLiteral("%1: %2").arg(
        _db.value_or(QStringLiteral(":memory:")), connection.lastError().text()));
}

void SQLiteDatabase::closeConnections()
{
    for (QSqlDatabase* connection : { &_syncConn, &_asyncConn }) {
        const QString name = connection->connectionName();
        if (name.isEmpty())
            continue;
        connection->close();
        *connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

void SQLiteDatabase::onConnectionsReady()
{
    dispatchOpened();
}

void SQLiteDatabase::dispatchOpened()
{
    emit opened();
}

void SQLiteDatabase::onOpenFailed(const Status& failure)
{
    _openStatus = failure;
    emit openFailed(failure.reason());
}

bool SQLiteDatabase::isOpen() const
{
    return _syncConn.isOpen() && _asyncConn.isOpen();
}

SQLiteResult SQLiteDatabase::queryStatementSync(SQLiteStatement& statement)
{
    if (Status bound = statement.bindTo(_syncConn); !bound.ok())
        return SQLiteResult::queryError(bound);
    return statement.execute();
}

void SQLiteDatabase::queryStatementAsync(SQLiteStatement& statement, int prefetch)
{
    emit ready(runOnNotifyingConnection(statement, prefetch));
}

SQLiteEvent SQLiteDatabase::runOnNotifyingConnection(SQLiteStatement& statement, int prefetch)
{
    return runOnNotifyingConnection(statement, SQLiteStatement::atMost(prefetch));
}

SQLiteEvent SQLiteDatabase::runOnNotifyingConnection(
    SQLiteStatement& statement, const SQLiteStatement::Enough& enough)
{
    SQLiteEvent event;
    // A statement that cannot be bound delivers no rows, as one that fails does.
    if (statement.bindTo(_asyncConn).ok()) {
        const SQLiteResult result = statement.executeUntil(enough);
        if (result.hasRows())
            event.result = result.rows();
    }
    return event;
}

SQLiteResult SQLiteDatabase::getResult(const SQLiteStatement& statement) const
{
    return statement.lastResult();
}
