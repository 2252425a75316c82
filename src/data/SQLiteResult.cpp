#include "data/SQLiteResult.h"

SQLiteResult::SQLiteResult(QList<QVariantMap> rows)
    : _rows(std::move(rows))
{ }

SQLiteResult SQLiteResult::queryError(const QString& message)
{
    SQLiteResult result;
    result._isError = true;
    result._errorMessage = message;
    return result;
}
