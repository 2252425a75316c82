#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <string>

// The uploads the service benchmarks post: the app's exact layout, one marker headword
// per export so that its page can be told from every other.
namespace exportupload {

inline const QByteArray BOUNDARY = QByteArrayLiteral("lkjhgfdsapoiuytrewqmnbvcxyabcdeu");
// Stands in the body for the headword that names each export; as long as any marker.
inline const std::string MARKER_SLOT = "märke-XXXXXXXXXXXXXXXX";

// Headwords and their language from the built dictionary, as many as asked for, spread
// over it (the ids are hashes); empty without the file.
inline QList<QPair<QString, QString>> dictionaryWords(int count)
{
    QList<QPair<QString, QString>> words;
#ifdef WENDRA_DICTIONARY_FILE
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-words");
        db.setDatabaseName(QStringLiteral(WENDRA_DICTIONARY_FILE));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (QFile::exists(db.databaseName()) && db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT value, lang FROM search_words ORDER BY id LIMIT %1")
                           .arg(count));
            while (query.next())
                words.append({ query.value(0).toString(), query.value(1).toString() });
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-words"));
#else
    Q_UNUSED(count);
#endif
    return words;
}

// Half bookmarks, half history, records as the search page stores them; the first
// headword is the marker, found in no other export.
inline QByteArray uploadBody(int records, const QString& marker)
{
    QJsonArray bookmarks;
    QJsonArray history;
    const QList<QPair<QString, QString>> known = dictionaryWords(records);
    for (int i = 0; i < records; ++i) {
        const bool fromDictionary = i > 0 && i < known.size();
        const QString word = i == 0 ? marker
            : fromDictionary        ? known.at(i).first
                                    : QStringLiteral("ord%1ning").arg(i);
        const QString lang = fromDictionary ? known.at(i).second : QString(i % 3 ? "sv" : "en");
        const QJsonObject record { { "id", 100000 + i },
            { "word_ids", QStringLiteral("%1,%2").arg(i).arg(i + 7) }, { "value", word },
            { "lang", lang }, { "cached_value", word },
            { "time", qint64(1700000000000) - i * 60000 } };
        (i % 2 ? history : bookmarks).append(record);
    }
    QByteArray body;
    const auto part = [&body](const QByteArray& name, const QByteArray& value) {
        body += "--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"" + name
            + "\"\r\n\r\n" + value + "\r\n";
    };
    part("bookmarks", QJsonDocument(bookmarks).toJson(QJsonDocument::Compact));
    part("history", QJsonDocument(history).toJson(QJsonDocument::Compact));
    part("time", "1700000000");
    return body + "--" + BOUNDARY + "--";
}

inline std::string contentType()
{
    return "multipart/form-data; boundary=" + BOUNDARY.toStdString();
}

// The template's marker slot filled in, wherever it occurs (value and cached_value).
inline std::string withMarker(std::string body, const std::string& marker)
{
    for (size_t at = body.find(MARKER_SLOT); at != std::string::npos;
         at = body.find(MARKER_SLOT, at + marker.size()))
        body.replace(at, MARKER_SLOT.size(), marker);
    return body;
}

} // namespace exportupload
