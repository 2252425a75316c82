#include "ExportStore.h"

#include "ExportRequest.h"
#include "ThreadSerial.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace exportservice {

namespace {

// The schema, all of it, in SQL both SQLite and PostgreSQL take. One row per export: a
// single insert is all or nothing, so an export is never half-stored.
const char* const SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS exports("
    "token TEXT PRIMARY KEY, "
    "timestamp BIGINT NOT NULL, "
    "sent_time BIGINT NOT NULL, "
    "bookmarks TEXT NOT NULL, "
    "history TEXT NOT NULL)",
    // Expiry finds the oldest rows without reading the table.
    "CREATE INDEX IF NOT EXISTS exports_by_timestamp ON exports(timestamp)",
};

const char* const RECORD_VERSION = "INSERT INTO schema_version(version) SELECT ? "
                                   "WHERE NOT EXISTS (SELECT 1 FROM schema_version)";
// A taken token inserts nothing instead of failing, which in PostgreSQL would also end
// the transaction.
const char* const INSERT_EXPORT
    = "INSERT INTO exports(token, timestamp, sent_time, bookmarks, history) "
      "VALUES(?, ?, ?, ?, ?) ON CONFLICT(token) DO NOTHING";
const char* const SELECT_EXPORT
    = "SELECT timestamp, sent_time, bookmarks, history FROM exports WHERE token = ?";
const char* const MEASURE_EXPORT
    = "SELECT timestamp, length(bookmarks) + length(history) FROM exports WHERE token = ?";
// The key of the expiry lock, the same in every service on the database.
const char* const LOCK_EXPIRY = "SELECT pg_try_advisory_lock(5719386425337815881)";
const char* const UNLOCK_EXPIRY = "SELECT pg_advisory_unlock(5719386425337815881)";
const char* const DELETE_OLDEST = "DELETE FROM exports WHERE token IN (SELECT token FROM "
                                  "exports WHERE timestamp <= ? ORDER BY timestamp LIMIT ?)";

// Per SQLite connection: parallel writers wait for each other instead of failing; NORMAL
// syncs at checkpoints, which in WAL mode loses at most the last exports on a power cut,
// never the file, and nothing when only the process dies. Checkpoints are not left to
// the commit that fills the log: they sync, and the writer lock would wait for that.
const char* const SQLITE_CONNECTION_SETUP[] = {
    "PRAGMA busy_timeout = 5000",
    "PRAGMA synchronous = NORMAL",
    "PRAGMA wal_autocheckpoint = 0",
};

// Per PostgreSQL session: the lists are compressed with LZ4 instead of the default
// pglz, which here took a third off each insert for 8 % more room. Older rows stay as
// they are and read the same; a server built without LZ4 refuses it and keeps pglz.
const char* const POSTGRESQL_COMPRESSION = "SET default_toast_compression = lz4";

QAtomicInteger<quint64> storeSerial;

QJsonArray recordsOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

QString sql(const char* statement)
{
    return QString::fromLatin1(statement);
}

} // namespace

ExportStore::ExportStore(const StoreAddress& address)
    : _address(address)
    , _connectionPrefix(QStringLiteral("wendra-export-store-%1-").arg(++storeSerial))
{ }

void ExportStore::reset(QSqlQuery& failed, QSqlDatabase& db)
{
    qWarning("export store: %s", qPrintable(failed.lastError().text()));
    failed.finish();
    forgetStatementsOf(db.connectionName());
    db.close();
}

void ExportStore::forgetStatementsOf(const QString& connectionName)
{
    QMutexLocker locker(&_connectionsLock);
    for (auto it = _prepared.begin(); it != _prepared.end();)
        it = it->first.first == connectionName ? _prepared.erase(it) : std::next(it);
}

ExportStore::~ExportStore()
{
    // A statement outliving its connection would be freed over a closed one.
    _prepared.clear();
    for (const QString& name : std::as_const(_connectionNames))
        QSqlDatabase::removeDatabase(name);
}

Status ExportStore::open()
{
    if (isSQLite()) {
        const QString folder = QFileInfo(_address.path).absolutePath();
        if (!QDir().mkpath(folder))
            return Status::failure(QStringLiteral("cannot make the folder %1").arg(folder));
    }
    QSqlDatabase db = connection();
    if (!db.isOpen()) {
        return Status::failure(QStringLiteral("cannot open %1: %2")
                                   .arg(_address.describe(), db.lastError().text().trimmed()));
    }
    Status ready = checkSchemaVersion(db);
    if (ready.ok())
        ready = setUp(db);
    db.close();
    return ready;
}

Status ExportStore::setUp(QSqlDatabase& db)
{
    QSqlQuery query(db);
    const auto fail = [&](const QSqlQuery& failed) {
        return Status::failure(QStringLiteral("cannot set up %1: %2")
                                   .arg(_address.describe(), failed.lastError().text()));
    };
    // Persistent, in the file: readers then run beside the one writer.
    if (isSQLite() && !query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return fail(query);
    const auto rollBack = [&](const QSqlQuery& failed) {
        db.rollback();
        return fail(failed);
    };
    if (!db.transaction())
        return rollBack(query);
    for (const char* statement : SCHEMA) {
        if (!query.exec(sql(statement)))
            return rollBack(query);
    }
    query.prepare(sql(RECORD_VERSION));
    query.addBindValue(SCHEMA_VERSION);
    if (!query.exec() || !db.commit())
        return rollBack(query);
    return {};
}

Status ExportStore::checkSchemaVersion(QSqlDatabase& db)
{
    if (!db.tables().contains(QStringLiteral("schema_version")))
        return {};
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT max(version) FROM schema_version"))) {
        return Status::failure(QStringLiteral("cannot read the schema version of %1: %2")
                                   .arg(_address.describe(), query.lastError().text()));
    }
    const int version = query.next() ? query.value(0).toInt() : 0;
    if (version > SCHEMA_VERSION) {
        return Status::failure(
            QStringLiteral("%1 has schema version %2, but this service knows versions up "
                           "to %3; run a newer service (nothing was changed)")
                .arg(_address.describe())
                .arg(version)
                .arg(SCHEMA_VERSION));
    }
    return {};
}

QSqlDatabase ExportStore::connection()
{
    const QString name = _connectionPrefix + QString::number(currentThreadSerial());
    if (!QSqlDatabase::contains(name)) {
        QMutexLocker locker(&_connectionsLock);
        _connectionNames.append(name);
        _address.addConnection(name);
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen())
        return db;
    // Prepared on a session that ended; the new one knows none of them.
    forgetStatementsOf(name);
    if (!db.open()) {
        qWarning("export store: cannot open a connection to %s: %s",
            qPrintable(_address.describe()), qPrintable(db.lastError().text().trimmed()));
        return db;
    }
    if (isSQLite()) {
        QSqlQuery query(db);
        for (const char* statement : SQLITE_CONNECTION_SETUP) {
            // A connection without them would fail where it should wait, or sync where
            // it should not: it is not used.
            if (!query.exec(sql(statement))) {
                reset(query, db);
                return db;
            }
        }
    } else if (QSqlQuery query(db); !query.exec(sql(POSTGRESQL_COMPRESSION))) {
        qWarning("export store: the lists stay compressed with pglz: %s",
            qPrintable(query.lastError().text()));
    }
    return db;
}

Result<bool> ExportStore::save(const QString& token, const ExportRequest& request, qint64 timestamp)
{
    // The lists as they arrived, checked already; converted outside the lock.
    const QString bookmarks = QString::fromUtf8(request.bookmarks);
    const QString history = QString::fromUtf8(request.history);
    PendingSave mine { token, timestamp, request.time, bookmarks, history };
    // PostgreSQL writers run side by side, and the server already syncs commits that
    // arrive together at once; batching them here put the inserts' work on fewer sessions
    // and cost throughput.
    if (!isSQLite()) {
        insertTogether({ &mine });
        return mine.result;
    }
    // SQLite takes one writer at a time, and each hand-over of the lock waits for the next
    // thread to be scheduled. Whoever holds it writes every save queued meanwhile, in one
    // transaction; the others find theirs done.
    {
        std::lock_guard<std::mutex> locker(_pendingLock);
        _pending.push_back(&mine);
    }
    QMutexLocker writer(&_sqliteWriteLock);
    if (mine.done)
        return mine.result;
    std::vector<PendingSave*> batch;
    {
        std::lock_guard<std::mutex> locker(_pendingLock);
        batch.swap(_pending);
    }
    insertTogether(batch);
    for (PendingSave* save : batch)
        save->done = true;
    writer.unlock();
    checkpointNowAndThen(bookmarks.size() + history.size());
    return mine.result;
}

void ExportStore::checkpointNowAndThen(qsizetype written)
{
    // One at a time, beside the writers: a passive checkpoint copies what no reader still
    // needs back into the file and lets the log start over.
    if (_writtenSinceCheckpoint.fetch_add(written) + written < CHECKPOINT_EVERY_BYTES
        || _checkpointing.exchange(true))
        return;
    _writtenSinceCheckpoint = 0;
    QSqlDatabase db = connection();
    if (db.isOpen()) {
        QSqlQuery checkpoint(db);
        if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
            qWarning("export store: %s", qPrintable(checkpoint.lastError().text()));
    }
    _checkpointing = false;
}

void ExportStore::insertTogether(const std::vector<PendingSave*>& batch)
{
    if (batch.size() > 1 && insertInOneTransaction(batch))
        return;
    const Status failed
        = Status::failure(QStringLiteral("cannot store the export in %1").arg(_address.describe()));
    bool reachable = true;
    for (PendingSave* save : batch) {
        save->result = failed;
        for (int attempt = 0; reachable && attempt < 2; ++attempt) {
            QSqlDatabase db = connection();
            // A store that cannot be reached now is not tried again for each save.
            reachable = db.isOpen();
            QSqlQuery* statement = reachable ? prepared(db, INSERT_EXPORT) : nullptr;
            if (!statement)
                continue;
            if (insert(*statement, *save)) {
                save->result = statement->numRowsAffected() == 1;
                statement->finish();
                break;
            }
            reset(*statement, db);
        }
    }
}

bool ExportStore::insertInOneTransaction(const std::vector<PendingSave*>& batch)
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return false;
    QSqlQuery* statement = prepared(db, INSERT_EXPORT);
    if (!statement)
        return false;
    if (!db.transaction()) {
        db.close();
        return false;
    }
    // No row: the token was taken.
    std::vector<bool> stored;
    for (PendingSave* save : batch) {
        if (!insert(*statement, *save)) {
            db.rollback();
            reset(*statement, db);
            return false;
        }
        stored.push_back(statement->numRowsAffected() == 1);
    }
    statement->finish();
    if (!db.commit()) {
        qWarning("export store: %s", qPrintable(db.lastError().text()));
        db.rollback();
        db.close();
        return false;
    }
    for (size_t i = 0; i < batch.size(); ++i)
        batch[i]->result = bool(stored[i]);
    return true;
}

bool ExportStore::insert(QSqlQuery& statement, PendingSave& save)
{
    statement.bindValue(0, save.token);
    statement.bindValue(1, save.timestamp);
    statement.bindValue(2, save.sentTime);
    statement.bindValue(3, save.bookmarks);
    statement.bindValue(4, save.history);
    return statement.exec();
}

QSqlQuery* ExportStore::prepared(QSqlDatabase& db, const char* statement)
{
    QMutexLocker locker(&_connectionsLock);
    std::unique_ptr<QSqlQuery>& query = _prepared[{ db.connectionName(), statement }];
    locker.unlock();
    if (query)
        return query.get();
    auto made = std::make_unique<QSqlQuery>(db);
    made->setForwardOnly(true);
    if (!made->prepare(sql(statement))) {
        reset(*made, db);
        return nullptr;
    }
    query = std::move(made);
    return query.get();
}

Result<std::optional<StoredExport>> ExportStore::find(const QString& token)
{
    return lookUp<StoredExport>(SELECT_EXPORT, token, [](const QSqlQuery& row) {
        return StoredExport { row.value(0).toLongLong(), row.value(1).toLongLong(),
            recordsOf(row.value(2).toString()), recordsOf(row.value(3).toString()) };
    });
}

Result<std::optional<ExportSize>> ExportStore::measure(const QString& token)
{
    return lookUp<ExportSize>(MEASURE_EXPORT, token, [](const QSqlQuery& row) {
        return ExportSize { row.value(0).toLongLong(), row.value(1).toLongLong() };
    });
}

template <typename Row, typename Read>
Result<std::optional<Row>> ExportStore::lookUp(
    const char* statement, const QString& token, Read read)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase db = connection();
        if (!db.isOpen())
            break;
        QSqlQuery* select = prepared(db, statement);
        if (!select)
            continue;
        select->bindValue(0, token);
        if (!select->exec()) {
            reset(*select, db);
            continue;
        }
        std::optional<Row> row;
        if (select->next())
            row = read(*select);
        // Else an SQLite reader would hold its snapshot, which checkpoints cannot pass.
        select->finish();
        return row;
    }
    return Status::failure(QStringLiteral("cannot read the export from %1").arg(_address.describe()));
}

Result<int> ExportStore::deleteTakenUpTo(qint64 newestExpired, int limit)
{
    Status failed = Status::failure(
        QStringLiteral("cannot delete expired exports from %1").arg(_address.describe()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase db = connection();
        if (!db.isOpen())
            return failed;
        QSqlQuery remove(db);
        remove.prepare(sql(DELETE_OLDEST));
        remove.addBindValue(newestExpired);
        remove.addBindValue(limit);
        QMutexLocker locker(writeLock());
        if (remove.exec())
            return remove.numRowsAffected();
        failed = Status::failure(QStringLiteral("cannot delete expired exports from %1: %2")
                                     .arg(_address.describe(), remove.lastError().text()));
        reset(remove, db);
    }
    return failed;
}

bool ExportStore::tryLockExpiry()
{
    if (isSQLite())
        return true;
    return valueOf(LOCK_EXPIRY).toBool();
}

void ExportStore::unlockExpiry()
{
    if (!isSQLite())
        valueOf(UNLOCK_EXPIRY);
}

QVariant ExportStore::valueOf(const char* statement)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase db = connection();
        if (!db.isOpen())
            return {};
        QSqlQuery query(db);
        if (query.exec(sql(statement)) && query.next())
            return query.value(0);
        reset(query, db);
    }
    return {};
}

} // namespace exportservice
