#include "TestStores.h"

#include "PostgresCluster.h"

#include <memory>

namespace {

// Owns the process's cluster, so that it stops when the tests end, while Qt still runs.
class ClusterEnvironment : public ::testing::Environment {
public:
    PostgresCluster* cluster(QString* reason)
    {
        if (!_cluster && _failure.isEmpty()) {
            auto cluster = std::make_unique<PostgresCluster>();
            if (cluster->start(&_failure))
                _cluster = std::move(cluster);
        }
        *reason = _failure;
        return _cluster.get();
    }
    void TearDown() override { _cluster.reset(); }

private:
    std::unique_ptr<PostgresCluster> _cluster;
    QString _failure;
};

PostgresCluster* testCluster(QString* reason)
{
    static auto* const environment = static_cast<ClusterEnvironment*>(
        ::testing::AddGlobalTestEnvironment(new ClusterEnvironment));
    return environment->cluster(reason);
}

bool postgresIsRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true")
        || qEnvironmentVariable("WENDRA_REQUIRE_POSTGRESQL") == QLatin1String("1");
}

} // namespace

std::string nameOf(const ::testing::TestParamInfo<StoreKind>& info)
{
    return info.param == StoreKind::SQLite ? "SQLite" : "PostgreSQL";
}

void PrintTo(StoreKind kind, std::ostream* out)
{
    *out << (kind == StoreKind::SQLite ? "SQLite" : "PostgreSQL");
}

void StoreTest::SetUp()
{
    if (GetParam() == StoreKind::SQLite) {
        _address
            = exportservice::StoreAddress::sqlite(_folder.filePath(QStringLiteral("exports.db")));
        return;
    }
    QString reason;
    _cluster = testCluster(&reason);
    std::optional<exportservice::StoreAddress> database;
    if (_cluster)
        database = _cluster->createDatabase(&reason);
    if (database) {
        _address = *database;
        return;
    }
    if (postgresIsRequired())
        FAIL() << "the PostgreSQL test cluster is required here (CI) but unavailable: "
               << reason.toStdString();
    GTEST_SKIP() << "no PostgreSQL test cluster, so the PostgreSQL store goes untested: "
                 << reason.toStdString();
}
