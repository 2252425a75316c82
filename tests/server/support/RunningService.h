#pragma once

#include "ExportService.h"
#include "ExportStore.h"

#include <QTemporaryDir>

#include <httplib.h>

#include <memory>
#include <thread>

// The real service on a free loopback port, over a store in a fresh folder, serving on a
// thread of its own until the fixture ends.
class RunningService {
public:
    explicit RunningService(exportservice::ExportService::SecondsClock now = {},
        const exportservice::ConnectionLimits& limits = {});
    ~RunningService();

    // A client of the service; time-outs short enough that a hang fails the test.
    httplib::Client client() const;
    // "http://127.0.0.1:<port>".
    QString baseUrl() const;
    int port() const { return _port; }
    exportservice::ExportStore& store() { return *_store; }
    exportservice::ExportService& service() { return *_service; }
    // Rows in the store's file, read over a connection of its own.
    int storedExports() const;

private:
    QTemporaryDir _folder;
    QString _databasePath;
    std::unique_ptr<exportservice::ExportStore> _store;
    std::unique_ptr<exportservice::ExportService> _service;
    int _port = -1;
    std::thread _serving;
};
