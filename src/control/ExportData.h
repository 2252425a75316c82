#pragma once

#include "core/Record.h"

#include <QObject>
#include <QString>

// What an export uploads, fixed when it is made: the bookmarks and the history as
// compact JSON arrays of their records (non-ASCII written as itself, "[]" for an empty
// list), and the moment it was made in whole seconds, rounded up. Its properties are
// the form fields.
class ExportData : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString bookmarks READ bookmarks CONSTANT)
    Q_PROPERTY(QString history READ history CONSTANT)
    Q_PROPERTY(double time READ time CONSTANT)
public:
    // `nowMs`: milliseconds since the Unix epoch. Null records are left out.
    ExportData(const RecordList& bookmarks, const RecordList& history, qint64 nowMs,
        QObject* parent = nullptr);

    QString bookmarks() const { return _bookmarks; }
    QString history() const { return _history; }
    double time() const { return _time; }

    static QString toJson(const RecordList& records);

private:
    QString _bookmarks;
    QString _history;
    double _time;
};
