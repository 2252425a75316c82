#include "control/ExportData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

ExportData::ExportData(
    const RecordList& bookmarks, const RecordList& history, qint64 nowMs, QObject* parent)
    : QObject(parent)
    , _bookmarks(toJson(bookmarks))
    , _history(toJson(history))
    // The ceiling of nowMs / 1000, in whole numbers so that no rounding creeps in.
    , _time(static_cast<double>(nowMs / 1000 + (nowMs % 1000 > 0 ? 1 : 0)))
{ }

QString ExportData::toJson(const RecordList& records)
{
    QJsonArray array;
    for (const RecordPtr& record : records) {
        if (record)
            array.append(QJsonObject::fromVariantMap(*record));
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
