#pragma once

#include "StoreAddress.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A PostgreSQL server of our own, for tests and benchmarks: a cluster made by initdb in a
// temporary folder, reachable only through a Unix socket in that folder, with password
// login for its one user. As root it runs as the postgres user (initdb refuses root).
// Stopped and removed when the object goes.
class PostgresCluster {
public:
    static constexpr const char* USER = "wendra";
    static constexpr const char* PASSWORD = "cluster-password-for-tests";

    // durable: the server syncs every commit to disk, as a production server does; else
    // it never syncs, which a throw-away cluster for tests does not need.
    explicit PostgresCluster(bool durable = false);
    // Stops the server if it runs and removes the folder.
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Makes the cluster on first use and starts its server. False, with why in reason,
    // when PostgreSQL is not installed or the server does not come up.
    bool start(QString* reason);
    // Stops the server (fast: sessions are cut); the data stays for the next start().
    bool stop(QString* reason);

    // A new, empty database on the running server: its address, password included.
    std::optional<exportservice::StoreAddress> createDatabase(QString* reason);
    // The address of database, password included.
    exportservice::StoreAddress addressOf(const QString& database) const;

private:
    bool run(const QString& tool, const QStringList& arguments, QString* reason);
    bool initialise(QString* reason);
    QString logTail() const;

    std::unique_ptr<QTemporaryDir> _folder;
    QString _binFolder;
    // Set when the tools must run as another user.
    QString _runAs;
    const bool _durable;
    bool _initialised = false;
    bool _running = false;
    int _databases = 0;
};
