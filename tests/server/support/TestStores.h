#pragma once

#include "StoreAddress.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

class PostgresCluster;

// The stores every store and service test runs against.
enum class StoreKind { SQLite, PostgreSQL };

std::string nameOf(const ::testing::TestParamInfo<StoreKind>& info);
void PrintTo(StoreKind kind, std::ostream* out);

// A test over a fresh, empty store of the parameter's kind: an SQLite file in a folder of
// its own, or a new database on the test process's PostgreSQL cluster (started on first
// use, stopped when the tests end). Where the cluster cannot start, the test is skipped
// with the reason, or fails when CI=true or WENDRA_REQUIRE_POSTGRESQL=1: there a skip
// would hide that the PostgreSQL store went untested.
class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;

    const exportservice::StoreAddress& address() const { return _address; }
    // The cluster behind a PostgreSQL store; null for SQLite.
    PostgresCluster* cluster() const { return _cluster; }

private:
    QTemporaryDir _folder;
    exportservice::StoreAddress _address;
    PostgresCluster* _cluster = nullptr;
};

#define INSTANTIATE_FOR_EVERY_STORE(suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Stores, suite, ::testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL), nameOf)
