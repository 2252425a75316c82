#pragma once

#include "StoreAddress.h"

#include "core/Result.h"
#include "core/Status.h"

#include <QJsonArray>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace exportservice {

struct ExportRequest;

// One export as the store keeps it.
struct StoredExport {
    // When the service took the export, seconds since the Unix epoch.
    qint64 timestamp = 0;
    // The time the app sent with it.
    qint64 sentTime = 0;
    QJsonArray bookmarks;
    QJsonArray history;
};

// What an export costs to read, known without reading its lists.
struct ExportSize {
    // When the service took the export, seconds since the Unix epoch.
    qint64 timestamp = 0;
    // The characters of the two lists together.
    qint64 characters = 0;
};

// The exports in an SQLite file or a PostgreSQL database, under one schema and one set of
// statements. Safe to use from many threads at once: each thread gets a connection of its
// own on first use (Qt's connections belong to the thread that made them). A statement that
// fails closes its connection and is tried once more on a fresh one, so a server that went
// away and came back is used again without a restart.
class ExportStore {
public:
    // The layout this build reads and writes; a store of a later one is refused.
    static constexpr int SCHEMA_VERSION = 1;

    // Names the store; nothing is opened yet. An SQLite file's folder must exist or be
    // makeable.
    explicit ExportStore(const StoreAddress& address);
    // Closes every connection made for the store, in whichever thread made it. The
    // threads that used the store must be done with it.
    ~ExportStore();
    ExportStore(const ExportStore&) = delete;
    ExportStore& operator=(const ExportStore&) = delete;

    // Makes the tables when missing and records the schema version on first start. Fails
    // when the store cannot be reached or set up, or holds a later schema version; in that
    // last case nothing in it is changed. The connection it used is closed again: the
    // calling thread does not serve.
    Status open();

    // Keeps the request under token, taken at timestamp, whole or not at all: one INSERT,
    // its own transaction, or with SQLite one of the inserts that waited for the writer
    // together, in one transaction; a batch the store refuses is tried again one save at a
    // time, so one bad save takes no other with it. Returns once it is committed: true
    // when stored; false when another export holds the token (nothing was stored, the
    // other is untouched); a failure when the store failed (nothing was stored).
    Result<bool> save(const QString& token, const ExportRequest& request, qint64 timestamp);

    // The export stored under token, none when there is no such export, or the failure
    // of the store.
    Result<std::optional<StoredExport>> find(const QString& token);
    // The same without reading the lists: their size and the timestamp.
    Result<std::optional<ExportSize>> measure(const QString& token);

    // Whether the calling thread may run expiry now: with PostgreSQL, one connection of all
    // the services on the database at a time (an advisory lock, which ends with the
    // connection too); with SQLite always. Each true is followed by unlockExpiry().
    bool tryLockExpiry();
    void unlockExpiry();

    // Deletes at most limit exports taken at or before newestExpired, oldest first, in one
    // statement; how many went, or the failure of the store.
    Result<int> deleteTakenUpTo(qint64 newestExpired, int limit);

    const StoreAddress& address() const { return _address; }

private:
    // One save on its way to the store; done once a writer has tried it.
    struct PendingSave {
        const QString& token;
        qint64 timestamp;
        qint64 sentTime;
        const QString& bookmarks;
        const QString& history;
        Result<bool> result = Status::failure(QString());
        bool done = false;
    };
    // Inserts the batch on the calling thread's connection, more than one in a transaction;
    // when that fails, each save on its own, once more on a fresh connection when it
    // fails; sets each result.
    void insertTogether(const std::vector<PendingSave*>& batch);
    // One transaction for the batch; false, with the connection reset, when it failed.
    bool insertInOneTransaction(const std::vector<PendingSave*>& batch);
    // Runs the prepared insert for save; whether the statement ran.
    static bool insert(QSqlQuery& statement, PendingSave& save);
    // After written more characters of SQLite exports: a checkpoint once enough came.
    void checkpointNowAndThen(qsizetype written);
    // The calling thread's connection, opened when it is not; not open when that failed.
    QSqlDatabase connection();
    // Runs a statement that reads one row of one value, once more on a fresh connection
    // when it fails; the value, or an invalid one when the store failed.
    QVariant valueOf(const char* statement);
    // After a failed statement: the reason to the log, and the connection closed so that
    // the next use opens a fresh one, which is the way back from a server that went away.
    // failed may be one of the prepared statements, which are gone afterwards.
    void reset(QSqlQuery& failed, QSqlDatabase& db);
    // Frees them while the connection is open still: freed on a closed one they complain.
    void forgetStatementsOf(const QString& connectionName);
    // statement prepared on db, the calling thread's open connection, once per session of
    // it; null when it cannot be prepared (db is then reset). Finish it after each use.
    QSqlQuery* prepared(QSqlDatabase& db, const char* statement);
    // Runs statement, which selects at most one row by token, and reads that row with
    // read; once more on a fresh connection when it fails.
    template <typename Row, typename Read>
    Result<std::optional<Row>> lookUp(const char* statement, const QString& token, Read read);
    Status checkSchemaVersion(QSqlDatabase& db);
    // The tables and the version row, in one transaction.
    Status setUp(QSqlDatabase& db);
    bool isSQLite() const { return _address.kind == StoreAddress::Kind::SQLite; }
    // What a writer holds while it writes; none for PostgreSQL.
    QMutex* writeLock() { return isSQLite() ? &_sqliteWriteLock : nullptr; }

    const StoreAddress _address;
    const QString _connectionPrefix;
    QMutex _connectionsLock;
    QStringList _connectionNames;
    // By connection name and statement; a connection's go when it is opened again.
    std::map<std::pair<QString, const char*>, std::unique_ptr<QSqlQuery>> _prepared;
    // SQLite takes one writer at a time; waiting here is cheaper than its busy retries.
    // PostgreSQL writers run side by side.
    QMutex _sqliteWriteLock;
    std::mutex _pendingLock;
    std::vector<PendingSave*> _pending;
    // About 2000 pages of log between two checkpoints, twice SQLite's own default.
    static constexpr qsizetype CHECKPOINT_EVERY_BYTES = 8 * 1024 * 1024;
    std::atomic<qsizetype> _writtenSinceCheckpoint { 0 };
    std::atomic<bool> _checkpointing { false };
};

} // namespace exportservice
