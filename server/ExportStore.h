#pragma once

#include <QJsonArray>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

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

// The exports in one SQLite file. Safe to use from many threads at once: each thread gets
// a connection of its own on first use, and writes go one at a time.
class ExportStore {
public:
    // Names the file; nothing is opened yet. The folder must exist or be makeable.
    explicit ExportStore(const QString& path);
    // Closes every connection made for the store, in whichever thread made it. The
    // threads that used the store must be done with it.
    ~ExportStore();
    ExportStore(const ExportStore&) = delete;
    ExportStore& operator=(const ExportStore&) = delete;

    // Makes the folder, the file and the tables when missing. False, with the reason in
    // error, when the file cannot be opened or set up; the store is then unusable.
    bool open(QString* error);

    // Keeps the request under token, taken at timestamp, whole or not at all. False when
    // nothing was stored (the token is taken or the file fails).
    bool save(const QString& token, const ExportRequest& request, qint64 timestamp);

    // The export stored under token; nothing when there is none or the file fails.
    std::optional<StoredExport> find(const QString& token);

private:
    // The calling thread's connection, opened on first use; invalid when opening failed.
    QSqlDatabase connection();

    const QString _path;
    const QString _connectionPrefix;
    QMutex _connectionsLock;
    QStringList _connectionNames;
    // SQLite takes one writer at a time; waiting here is cheaper than its busy retries.
    QMutex _writeLock;
};

} // namespace exportservice
