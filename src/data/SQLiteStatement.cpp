#include "data/SQLiteStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

SQLiteStatement::SQLiteStatement(QString text)
    : _text(std::move(text))
{ }

SQLiteStatement::~SQLiteStatement() = default;

Status SQLiteStatement::bindTo(const QSqlDatabase& connection)
{
    if (_query && _connectionName == connection.connectionName())
        return {};
    _query.reset();
    _connectionName.clear();
    _columns.clear();
    if (!connection.isOpen())
        return Status::failure(QStringLiteral("connection not open"));
    auto query = std::make_unique<QSqlQuery>(connection);
    // Rows are read once, front to back; no need for the driver to keep them.
    query->setForwardOnly(true);
    if (!query->prepare(_text))
        return Status::failure(query->lastError().text());
    _query = std::move(query);
    _connectionName = connection.connectionName();
    return {};
}

SQLiteStatement::Enough SQLiteStatement::atMost(int count)
{
    if (count < 0)
        return {};
    return [count](const QList<QVariantMap>& rows) { return rows.size() >= count; };
}

SQLiteResult SQLiteStatement::execute(int prefetch)
{
    return executeUntil(atMost(prefetch));
}

SQLiteResult SQLiteStatement::executeUntil(const Enough& enough)
{
    if (!_query)
        return fail(QStringLiteral("statement not bound"));
    for (int i = 0; i < _parameters.size(); ++i)
        _query->bindValue(i, _parameters.at(i));
    if (!_query->exec())
        return fail(_query->lastError().text());
    if (!_query->isSelect()) {
        _query->finish();
        _lastResult = SQLiteResult();
        return _lastResult;
    }

    if (_columns.isEmpty())
        _columns = sortedColumns(_query->record());

    QList<QVariantMap> rows;
    while (!(enough && enough(rows)) && _query->next()) {
        QVariantMap row;
        // Keys arrive in map order, so each insert lands at the end without a search.
        for (const Column& column : std::as_const(_columns))
            row.insert(row.cend(), column.name, _query->value(column.index));
        rows.append(std::move(row));
    }
    // A step can fail half-way (a corrupt page); partial rows are not an answer.
    if (_query->lastError().isValid())
        return fail(_query->lastError().text());
    // Resetting ends the statement's read so it holds no lock between runs.
    _query->finish();
    _lastResult = SQLiteResult(std::move(rows));
    return _lastResult;
}

QList<SQLiteStatement::Column> SQLiteStatement::sortedColumns(const QSqlRecord& record)
{
    QList<Column> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.append({ record.fieldName(i), i });
    std::sort(columns.begin(), columns.end(),
        [](const Column& a, const Column& b) { return a.name < b.name; });
    return columns;
}

SQLiteResult SQLiteStatement::fail(const QString& message)
{
    if (_query)
        _query->finish();
    _lastResult = SQLiteResult();
    return SQLiteResult::queryError(Status::failure(message));
}
