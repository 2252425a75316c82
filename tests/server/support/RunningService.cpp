#include "RunningService.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <chrono>

using namespace exportservice;

RunningService::RunningService(ExportService::SecondsClock now, const ConnectionLimits& limits)
    : _databasePath(_folder.filePath(QStringLiteral("store/exports.db")))
    , _store(std::make_unique<ExportStore>(_databasePath))
    , _service(std::make_unique<ExportService>(*_store, std::move(now)))
{
    QString error;
    EXPECT_TRUE(_store->open(&error)) << error.toStdString();
    _service->setConnectionLimits(limits);
    _port = _service->bindToAnyPort("127.0.0.1");
    EXPECT_GT(_port, 0);
    _serving = std::thread([this] { _service->listen(); });
    // The socket already listens; this only makes sure stop() finds a running server.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_service->isRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

RunningService::~RunningService()
{
    _service->stop();
    _serving.join();
}

httplib::Client RunningService::client() const
{
    httplib::Client client("127.0.0.1", _port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_write_timeout(10);
    return client;
}

QString RunningService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_port);
}

int RunningService::storedExports() const
{
    int count = -1;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-reader"));
        db.setDatabaseName(_databasePath);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT count(*) FROM exports"), db);
            if (query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-reader"));
    return count;
}
