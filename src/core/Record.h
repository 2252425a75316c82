#pragma once

#include <QList>
#include <QSharedPointer>
#include <QVariantMap>

// A row record as lists, the history and the bookmarks carry it (a SearchWord:
// id, word_ids, value, lang, and cached_value once the search page has shown it).
// Records are shared: a list hands back the very object it was given, so edits a
// page makes after a load are seen by the callbacks.
using Record = QVariantMap;
using RecordPtr = QSharedPointer<Record>;
using RecordList = QList<RecordPtr>;

inline RecordPtr makeRecord(const Record& fields = {})
{
    return RecordPtr::create(fields);
}

inline RecordList toRecordList(const QList<QVariantMap>& rows)
{
    RecordList records;
    records.reserve(rows.size());
    for (const QVariantMap& row : rows)
        records.append(makeRecord(row));
    return records;
}
