#include "ExportStore.h"

#include "ExportRequest.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace exportservice {

namespace {

// The schema, all of it. One row per export: a single insert is all or nothing, so an
// export is never half-stored.
const char* const SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS exports("
    "token TEXT PRIMARY KEY, "
    "timestamp INTEGER NOT NULL, "
    "sent_time INTEGER NOT NULL, "
    "bookmarks TEXT NOT NULL, "
    "history TEXT NOT NULL)",
};

// Per connection: WAL lets readers run beside the one writer; NORMAL syncs at
// checkpoints, which loses at most the last exports on a power cut, never the file.
const char* const CONNECTION_SETUP[] = {
    "PRAGMA busy_timeout = 5000",
    "PRAGMA synchronous = NORMAL",
};

QAtomicInteger<quint64> storeSerial;
QAtomicInteger<quint64> threadSerial;

// Thread ids are reused once a thread ends; this number never is.
quint64 currentThreadSerial()
{
    thread_local const quint64 serial = ++threadSerial;
    return serial;
}

QString compact(const QJsonArray& records)
{
    return QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact));
}

QJsonArray recordsOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

} // namespace

ExportStore::ExportStore(const QString& path)
    : _path(path)
    , _connectionPrefix(QStringLiteral("wendra-export-store-%1-").arg(++storeSerial))
{ }

ExportStore::~ExportStore()
{
    for (const QString& name : std::as_const(_connectionNames))
        QSqlDatabase::removeDatabase(name);
}

bool ExportStore::open(QString* error)
{
    const QString folder = QFileInfo(_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    QSqlDatabase db = connection();
    if (!db.isOpen()) {
        *error = QStringLiteral("cannot open %1: %2").arg(_path, db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        *error = query.lastError().text();
        return false;
    }
    for (const char* statement : SCHEMA) {
        if (!query.exec(QString::fromLatin1(statement))) {
            *error = QStringLiteral("cannot set up %1: %2").arg(_path, query.lastError().text());
            return false;
        }
    }
    return true;
}

QSqlDatabase ExportStore::connection()
{
    const QString name = _connectionPrefix + QString::number(currentThreadSerial());
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    {
        QMutexLocker locker(&_connectionsLock);
        _connectionNames.append(name);
    }
    db.setDatabaseName(_path);
    if (!db.open())
        return db;
    QSqlQuery query(db);
    for (const char* statement : CONNECTION_SETUP)
        query.exec(QString::fromLatin1(statement));
    return db;
}

bool ExportStore::save(const QString& token, const ExportRequest& request, qint64 timestamp)
{
    // Serialised outside the lock: it is the larger part of the work.
    const QString bookmarks = compact(request.bookmarks);
    const QString history = compact(request.history);
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO exports(token, timestamp, sent_time, bookmarks, "
                                  "history) VALUES(?, ?, ?, ?, ?)"));
    insert.addBindValue(token);
    insert.addBindValue(timestamp);
    insert.addBindValue(request.time);
    insert.addBindValue(bookmarks);
    insert.addBindValue(history);
    QMutexLocker locker(&_writeLock);
    return insert.exec();
}

std::optional<StoredExport> ExportStore::find(const QString& token)
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return std::nullopt;
    QSqlQuery select(db);
    select.prepare(QStringLiteral(
        "SELECT timestamp, sent_time, bookmarks, history FROM exports WHERE token = ?"));
    select.addBindValue(token);
    if (!select.exec() || !select.next())
        return std::nullopt;
    StoredExport stored;
    stored.timestamp = select.value(0).toLongLong();
    stored.sentTime = select.value(1).toLongLong();
    stored.bookmarks = recordsOf(select.value(2).toString());
    stored.history = recordsOf(select.value(3).toString());
    return stored;
}

} // namespace exportservice
