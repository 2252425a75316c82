#pragma once

#include "data/Statements.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <string>

// The floor our data paths are held against: one connection through the SQLite C API
// and the statements prepared on it, all finalised and closed with this object.
class BareSqlite {
public:
    // Opens `path` read-only, or read-write and created if missing; isOpen() says whether
    // it did.
    BareSqlite(const QString& path, bool readOnly)
    {
        const int flags
            = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        _open = sqlite3_open_v2(path.toUtf8().constData(), &_db, flags, nullptr) == SQLITE_OK;
    }
    ~BareSqlite()
    {
        for (auto& entry : _statements)
            sqlite3_finalize(entry.second);
        sqlite3_close(_db);
    }
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    bool isOpen() const { return _open; }

    // Runs `sql`, which takes no parameters; false when it fails.
    bool exec(const char* sql)
    {
        return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The statement for `sql`, prepared on first use and owned by this object; null when
    // it does not prepare. Fetch it before timing: the look-up is not free.
    sqlite3_stmt* statement(const char* sql)
    {
        sqlite3_stmt*& statement = _statements[sql];
        if (!statement)
            sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        return statement;
    }

    // The dictionary's search statement, as statement() hands it out.
    sqlite3_stmt* searchStatement() { return statement(Statements::SEARCH); }

    // Steps to the end, touching every column so nothing is skipped, and resets the
    // statement for its next parameters; returns the rows.
    static int drain(sqlite3_stmt* statement)
    {
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                bytes += size_t(sqlite3_column_bytes(statement, i));
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(bytes);
        return rows;
    }

    // Runs the search statement (searchStatement()) with the parameters Database gives it:
    // `lower` and `upper` are the typed text, UTF-8, with its first letter in either case.
    // Reads every row as drain() does; returns the rows.
    static int search(
        sqlite3_stmt* statement, const QByteArray& lower, const QByteArray& upper, int limit)
    {
        const QByteArray lowerEnd = lower + "\xC3\xB6\xC3\xB6"; // "öö", past every completion
        const QByteArray upperEnd = upper + "\xC3\xB6\xC3\xB6";
        // The same four ranges for the rows' own texts, their search keys and again the
        // rows' own texts.
        for (int first : { 1, 5, 9 }) {
            sqlite3_bind_text(
                statement, first, lower.constData(), int(lower.size()), SQLITE_STATIC);
            sqlite3_bind_text(
                statement, first + 1, lowerEnd.constData(), int(lowerEnd.size()), SQLITE_STATIC);
            sqlite3_bind_text(
                statement, first + 2, upper.constData(), int(upper.size()), SQLITE_STATIC);
            sqlite3_bind_text(
                statement, first + 3, upperEnd.constData(), int(upperEnd.size()), SQLITE_STATIC);
        }
        sqlite3_bind_int(statement, 13, limit);
        return drain(statement);
    }

private:
    sqlite3* _db = nullptr;
    bool _open = false;
    std::map<std::string, sqlite3_stmt*> _statements;
};
