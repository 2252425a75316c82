#include "data/ExportStatements.h"

ExportStatements::ExportStatements()
    : _create(QString::fromLatin1(CREATE))
    , _insert(QString::fromLatin1(INSERT))
    , _select(QString::fromLatin1(SELECT))
{ }

SQLiteStatement& ExportStatements::getCreate()
{
    return _create;
}

SQLiteStatement& ExportStatements::getInsert(const QString& link, qint64 time)
{
    _insert.setParameters({ link, time });
    return _insert;
}

SQLiteStatement& ExportStatements::getSelect(int limit)
{
    _select.setParameters({ limit });
    return _select;
}
