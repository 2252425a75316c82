#pragma once

#include "data/SQLiteStatement.h"

#include <QString>

// The statements of the user store's export table, prepared once and given new
// parameters per call. Each getter hands back the statement, owned by this object.
class ExportStatements {
public:
    static constexpr const char* CREATE
        = "CREATE TABLE IF NOT EXISTS export(link TEXT, time INTEGER)";
    static constexpr const char* INSERT = "INSERT INTO export(link, time) VALUES(?, ?)";
    static constexpr const char* SELECT = "SELECT * FROM export ORDER BY time DESC LIMIT ?";

    ExportStatements();

    SQLiteStatement& getCreate();
    SQLiteStatement& getInsert(const QString& link, qint64 time);
    SQLiteStatement& getSelect(int limit);

private:
    SQLiteStatement _create;
    SQLiteStatement _insert;
    SQLiteStatement _select;
};
