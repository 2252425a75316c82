#include "PostgresCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVersionNumber>

#include <pwd.h>
#include <unistd.h>

namespace {

const char* const CLUSTER_USER_AS_ROOT = "postgres";

// The bin folder of the newest PostgreSQL installed the Debian way, else of the one on PATH.
QString findBinFolder()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber number = QVersionNumber::fromString(version);
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && number > bestVersion) {
            best = bin;
            bestVersion = number;
        }
    }
    if (!best.isEmpty())
        return best;
    for (const QString& folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'))) {
        if (QFile::exists(folder + QStringLiteral("/initdb"))
            && QFile::exists(folder + QStringLiteral("/pg_ctl")))
            return folder;
    }
    return {};
}

} // namespace

PostgresCluster::PostgresCluster(bool durable)
    : _durable(durable)
{ }

PostgresCluster::~PostgresCluster()
{
    QString ignored;
    if (_running)
        stop(&ignored);
}

bool PostgresCluster::run(const QString& tool, const QStringList& arguments, QString* reason)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The tools must not find a cluster of the host's through the environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "PGDATA", "PGHOST", "PGPORT", "PGUSER", "PGPASSWORD" })
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    const QString program = _binFolder + QLatin1Char('/') + tool;
    if (_runAs.isEmpty())
        process.start(program, arguments);
    else
        process.start(QStringLiteral("runuser"),
            QStringList { QStringLiteral("-u"), _runAs, QStringLiteral("--"), program }
                + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *reason = QStringLiteral("%1 failed: %2%3")
                      .arg(tool, QString::fromLocal8Bit(process.readAll()).trimmed(), logTail());
        return false;
    }
    return true;
}

QString PostgresCluster::logTail() const
{
    QFile log(_folder ? _folder->filePath(QStringLiteral("server.log")) : QString());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("\nserver log: ") + QString::fromLocal8Bit(log.readAll().right(1500));
}

bool PostgresCluster::initialise(QString* reason)
{
    _binFolder = findBinFolder();
    if (_binFolder.isEmpty()) {
        *reason = QStringLiteral("PostgreSQL is not installed (no initdb under "
                                 "/usr/lib/postgresql or on PATH; scripts/deps.sh installs it)");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *reason = QStringLiteral("Qt's QPSQL driver is missing (libqt6sql6-psql)");
        return false;
    }
    // Short: a Unix socket's path has room for about a hundred bytes.
    _folder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/wendra-pg-XXXXXX"));
    if (!_folder->isValid()) {
        *reason = QStringLiteral("cannot make a temporary folder: %1").arg(_folder->errorString());
        return false;
    }
    const QString passwordFile = _folder->filePath(QStringLiteral("password"));
    {
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(PASSWORD) < 0) {
            *reason = QStringLiteral("cannot write %1").arg(passwordFile);
            return false;
        }
    }
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam(CLUSTER_USER_AS_ROOT);
        if (!user) {
            *reason = QStringLiteral("running as root, and there is no user %1 to run the "
                                     "cluster as (initdb refuses root)")
                          .arg(QLatin1String(CLUSTER_USER_AS_ROOT));
            return false;
        }
        for (const QString& path : { _folder->path(), passwordFile }) {
            if (::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0) {
                *reason = QStringLiteral("cannot give %1 to the user %2")
                              .arg(path, QLatin1String(CLUSTER_USER_AS_ROOT));
                return false;
            }
        }
        _runAs = QLatin1String(CLUSTER_USER_AS_ROOT);
    }
    // No syncing: a test cluster is thrown away, and it makes the tests fast.
    if (!run(QStringLiteral("initdb"),
            { QStringLiteral("-D"), _folder->filePath(QStringLiteral("data")), QStringLiteral("-U"),
                QLatin1String(USER), QStringLiteral("--pwfile=") + passwordFile,
                QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--encoding=UTF8"),
                QStringLiteral("--locale=C"), QStringLiteral("--no-sync") },
            reason))
        return false;
    _initialised = true;
    return true;
}

bool PostgresCluster::start(QString* reason)
{
    if (_running)
        return true;
    if (!_initialised && !initialise(reason))
        return false;
    const QString settings
        = QStringLiteral("-k %1 -c listen_addresses= -c max_connections=200%2")
              .arg(_folder->path(), _durable ? QString() : QStringLiteral(" -c fsync=off"));
    if (!run(QStringLiteral("pg_ctl"),
            { QStringLiteral("-D"), _folder->filePath(QStringLiteral("data")), QStringLiteral("-l"),
                _folder->filePath(QStringLiteral("server.log")), QStringLiteral("-o"), settings,
                QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                QStringLiteral("start") },
            reason))
        return false;
    _running = true;
    return true;
}

bool PostgresCluster::stop(QString* reason)
{
    if (!_running)
        return true;
    _running = false;
    return run(QStringLiteral("pg_ctl"),
        { QStringLiteral("-D"), _folder->filePath(QStringLiteral("data")), QStringLiteral("-m"),
            QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop") },
        reason);
}

exportservice::StoreAddress PostgresCluster::addressOf(const QString& database) const
{
    exportservice::StoreAddress address;
    address.kind = exportservice::StoreAddress::Kind::PostgreSQL;
    address.host = _folder ? _folder->path() : QString();
    address.user = QLatin1String(USER);
    address.password = QLatin1String(PASSWORD);
    address.database = database;
    address.connectOptions = QStringLiteral("connect_timeout=5");
    return address;
}

std::optional<exportservice::StoreAddress> PostgresCluster::createDatabase(QString* reason)
{
    const QString name = QStringLiteral("wendra_%1").arg(++_databases);
    const QString connection = QStringLiteral("postgres-cluster-admin");
    bool made = false;
    {
        QSqlDatabase admin = addressOf(QStringLiteral("postgres")).addConnection(connection);
        if (!admin.open()) {
            *reason = admin.lastError().text();
        } else {
            QSqlQuery query(admin);
            made = query.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
            if (!made)
                *reason = query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!made)
        return std::nullopt;
    return addressOf(name);
}
