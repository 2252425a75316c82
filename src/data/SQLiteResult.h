#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// What a synchronous query answers: rows, nothing, or QUERY_ERROR. A statement that
// yields no rows (a SELECT matching nothing, or a write) has no rows, never an empty
// list. Readers that only want rows can call rows(), which is empty in both other cases.
class SQLiteResult {
public:
    // No rows.
    SQLiteResult() = default;
    // The rows, each keyed by column name or alias; an empty list means no rows.
    explicit SQLiteResult(QList<QVariantMap> rows);
    // The failed-statement answer, with the engine's message for diagnostics.
    static SQLiteResult queryError(const QString& message);

    bool isError() const { return _isError; }
    bool hasRows() const { return !_rows.isEmpty(); }
    const QList<QVariantMap>& rows() const { return _rows; }
    // Empty unless isError().
    const QString& errorMessage() const { return _errorMessage; }

private:
    QList<QVariantMap> _rows;
    bool _isError = false;
    QString _errorMessage;
};
