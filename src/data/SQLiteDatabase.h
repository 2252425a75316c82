#pragma once

#include "data/FileLocations.h"
#include "data/SQLiteEvent.h"
#include "data/SQLiteResult.h"
#include "data/SQLiteStatement.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A SQLite file opened through two connections: statements run on the first return
// their rows; statements run on the second deliver them through ready(). Both run to
// their end inside the call, so ready() may arrive before queryStatementAsync returns:
// connect first. Files in the installation directory are opened read-only and never
// created; files in the documents directory are created on first opening. Without a
// file location both connections open private in-memory databases.
class SQLiteDatabase : public QObject {
    Q_OBJECT
public:
    // `dbName` is relative to the base directory and may contain "/". Opens nothing.
    explicit SQLiteDatabase(const QString& dbName, bool isAppDir = false,
        const FileLocations& locations = FileLocations::defaults(), QObject* parent = nullptr);
    ~SQLiteDatabase() override;

    // Resolves the file location on the first call, then opens both connections one
    // after the other; opened() follows exactly once per call when both are open, or
    // openFailed() when one cannot be opened. Calling it again on an open database
    // keeps the connections and reports opened() again.
    void open();

    // Runs `statement` on the first connection: its rows, no rows, or QUERY_ERROR.
    SQLiteResult queryStatementSync(SQLiteStatement& statement);

    // Runs `statement` on the second connection and emits ready() with its rows (absent
    // when there are none or the statement failed), possibly before returning.
    // `prefetch` caps the rows delivered; -1 delivers all.
    void queryStatementAsync(SQLiteStatement& statement, int prefetch = -1);

    // The rows of the statement's last run, or no rows.
    SQLiteResult getResult(const SQLiteStatement& statement) const;

    // Both connections are open (a file can still have been refused by a subclass).
    bool isOpen() const;
    // The resolved file, or empty while there is none (not yet opened, or in memory).
    QString databasePath() const { return _db.value_or(QString()); }
    // Why the last open() failed; empty when it did not.
    const QString& openError() const { return _openStatus.reason(); }

signals:
    void opened();
    void ready(const SQLiteEvent& event);
    // A connection could not be opened; no opened() follows.
    void openFailed(const QString& reason);

protected:
    // Resolves the file location; runs once, at the first open().
    virtual void init();
    // Both connections are open; the default sends the open notification.
    virtual void onConnectionsReady();
    // Sends opened(); overrides do their own work first.
    virtual void dispatchOpened();
    // A connection could not be opened; the default records the failure and emits
    // openFailed() with its reason.
    virtual void onOpenFailed(const Status& failure);

    // Joins the base directory and the name into the file location; false, leaving no
    // location, when the base directory is unknown.
    bool setupDatabase();
    // What queryStatementAsync would deliver through ready(), returned instead, so that
    // a subclass can finish the rows before it emits them.
    SQLiteEvent runOnNotifyingConnection(SQLiteStatement& statement, int prefetch = -1);
    // The same, reading rows until `enough` says so (SQLiteStatement::executeUntil).
    SQLiteEvent runOnNotifyingConnection(
        SQLiteStatement& statement, const SQLiteStatement::Enough& enough);
    // Drops the file and opens both connections in memory, then carries on as open()
    // does from its second step.
    void reopenInMemory();
    bool hasFileLocation() const { return _db.has_value(); }
    bool isAppDir() const { return _isAppDir; }
    const FileLocations& locations() const { return _locations; }

private:
    void openConnections();
    Status openConnection(QSqlDatabase& connection, const QString& name);
    void closeConnections();

    QString _dbName;
    bool _isAppDir;
    std::optional<QString> _db;
    QSqlDatabase _asyncConn;
    QSqlDatabase _syncConn;
    bool _isInitated = false;
    FileLocations _locations;
    Status _openStatus;
    // Every opening takes fresh connection names, so statements compiled on a closed
    // connection are compiled again rather than reused.
    int _generation = 0;
};
