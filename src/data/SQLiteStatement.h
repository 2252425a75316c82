#pragma once

#include "data/SQLiteResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQuery;
class QSqlRecord;

// One SQL statement with positional "?" parameters, owned by whoever prepared it and
// reused: it is compiled once per connection and only rebound on later runs. Not
// copyable; it must not outlive the database whose connection it was bound to.
class SQLiteStatement {
public:
    explicit SQLiteStatement(QString text);
    ~SQLiteStatement();
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    const QString& text() const { return _text; }

    // Replaces all parameters; they are bound, in order, on the next run. Parameters
    // are always bound as values, never spliced into the text.
    void setParameters(QVariantList parameters) { _parameters = std::move(parameters); }
    const QVariantList& parameters() const { return _parameters; }

    // Attaches the statement to `connection`, compiling it the first time it meets that
    // connection. A failure, with the engine's message, when it does not compile or the
    // connection is not open; a later call tries again.
    Status bindTo(const QSqlDatabase& connection);

    // Runs the bound statement to its end with the current parameters. `prefetch` caps
    // the rows read (a negative value reads all). QUERY_ERROR when unbound or failing.
    SQLiteResult execute(int prefetch = -1);
    // Whether the rows read so far are enough; asked before each further row.
    using Enough = std::function<bool(const QList<QVariantMap>& rows)>;
    // The same, reading until `enough` says so or the statement ends (all rows when
    // `enough` is empty).
    SQLiteResult executeUntil(const Enough& enough);
    // Enough at `count` rows; empty (all rows) for a negative count.
    static Enough atMost(int count);

    // The rows of the last run; no rows after a failed one.
    const SQLiteResult& lastResult() const { return _lastResult; }

private:
    // A result column: its name and its position in the row.
    struct Column {
        QString name;
        int index;
    };

    static QList<Column> sortedColumns(const QSqlRecord& record);
    SQLiteResult fail(const QString& message);

    QString _text;
    QVariantList _parameters;
    QString _connectionName;
    std::unique_ptr<QSqlQuery> _query;
    // The compiled statement's columns in key order; learnt at its first run.
    QList<Column> _columns;
    SQLiteResult _lastResult;
};
