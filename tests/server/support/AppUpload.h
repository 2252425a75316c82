#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

// Uploads written byte for byte as the app writes them, for the service to take.
namespace appupload {

// A boundary of the app's kind: 32 letters from a to y.
inline const QByteArray BOUNDARY = QByteArrayLiteral("qwertyuiopasdfghjklxcvbnmabcdefy");

inline QByteArray contentType(const QByteArray& boundary = BOUNDARY)
{
    return "multipart/form-data; boundary=" + boundary;
}

// One part per field, each "--boundary CRLF disposition CRLF CRLF value CRLF", closed by
// "--boundary--" with no line break after it.
inline QByteArray body(
    const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray& boundary = BOUNDARY)
{
    QByteArray bytes;
    for (const auto& [name, value] : fields) {
        bytes += "--" + boundary + "\r\n";
        bytes += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        bytes += value + "\r\n";
    }
    return bytes + "--" + boundary + "--";
}

// A stored word record as the search page leaves it.
inline QJsonObject record(int id, const QString& value, const QString& lang = QStringLiteral("sv"))
{
    return { { "id", id }, { "word_ids", QString::number(id) }, { "value", value },
        { "lang", lang }, { "cached_value", value } };
}

inline QByteArray json(const QJsonArray& records)
{
    return QJsonDocument(records).toJson(QJsonDocument::Compact);
}

// The three fields of an export of these lists.
inline QByteArray exportBody(const QJsonArray& bookmarks, const QJsonArray& history,
    qint64 time = 1700000000, const QByteArray& boundary = BOUNDARY)
{
    return body({ { "bookmarks", json(bookmarks) }, { "history", json(history) },
                    { "time", QByteArray::number(time) } },
        boundary);
}

} // namespace appupload
