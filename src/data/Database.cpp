#include "data/Database.h"

#include "data/SearchOrder.h"
#include "data/WordEntryDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <stdexcept>

namespace {

const char* const TABLES_PROBE = "SELECT count(*) AS 'count' FROM sqlite_master "
                                 "WHERE type = 'table' AND name IN ('search_words', 'full_words')";

// An id text read as a number as a whole; the empty text reads as 0.
std::optional<QVariant> entryKey(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant(qint64(0));
    bool ok = false;
    const qint64 whole = trimmed.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    const double number = trimmed.toDouble(&ok);
    if (ok && qIsFinite(number))
        return QVariant(number);
    return std::nullopt;
}

} // namespace

Database::Database(const FileLocations& locations, QObject* parent)
    : SQLiteDatabase(QString::fromLatin1(DATABASE), true, locations, parent)
    , _guard(this, SINGLETON_ERROR)
    , _statements(std::make_unique<Statements>())
{ }

Database* Database::getInstance()
{
    if (Database* live = SingleInstance<Database>::live())
        return live;
    return getInstance(FileLocations::defaults());
}

Database* Database::getInstance(const FileLocations& locations)
{
    if (Database* live = SingleInstance<Database>::live()) {
        if (QDir::cleanPath(live->locations().installDir) != QDir::cleanPath(locations.installDir))
            throw std::logic_error(OTHER_LOCATION_ERROR);
        return live;
    }
    // Parented to the application so it closes its connections while Qt still runs.
    return new Database(locations, QCoreApplication::instance());
}

void Database::dispatchOpened()
{
    SQLiteStatement probe(QString::fromLatin1(TABLES_PROBE));
    const SQLiteResult result = queryStatementSync(probe);
    if (result.isError()) {
        onOpenFailed(Status::failure(
            QStringLiteral("%1: %2").arg(databasePath(), result.status().reason())));
        return;
    }
    if (!result.hasRows() || result.rows().first().value(QStringLiteral("count")).toInt() != 2) {
        onOpenFailed(Status::failure(
            QStringLiteral("%1: not a dictionary (no search_words and full_words tables)")
                .arg(databasePath())));
        return;
    }
    SQLiteDatabase::dispatchOpened();
}

void Database::findSearchWords(const QString& text, int limit)
{
    // The tie group across the cut is read whole, and one row past it, in one pass: the
    // statement yields its rows as it walks the indexes, so it reads no more than that.
    const auto enough = [limit](const QList<QVariantMap>& rows) {
        return SearchOrder::passesLastGroup(rows, limit);
    };
    SQLiteEvent event = runOnNotifyingConnection(_statements->getSearchWords(text, -1), enough);
    if (event.result) {
        SearchOrder::arrange(*event.result, text, limit);
        if (event.result->isEmpty())
            event.result.reset();
    }
    emit ready(event);
}

QList<std::optional<QJsonObject>> Database::findWords(const QStringList& ids)
{
    QList<std::optional<QJsonObject>> entries;
    entries.reserve(ids.size());
    for (const QString& id : ids) {
        const std::optional<QVariant> key = entryKey(id);
        if (!key) {
            entries.append(std::nullopt);
            continue;
        }
        const SQLiteResult result = queryStatementSync(_statements->getWord(*key));
        if (!result.hasRows()) {
            entries.append(std::nullopt);
            continue;
        }
        const QByteArray data = result.rows().first().value(QStringLiteral("data")).toByteArray();
        entries.append(WordEntryDecoder::decode(data));
    }
    return entries;
}

QString Database::findIds(const QString& value, const QString& lang)
{
    return findSearchWord(value, lang).value(QStringLiteral("word_ids")).toString();
}

Record Database::findSearchWord(const QString& value, const QString& lang)
{
    const SQLiteResult result = queryStatementSync(_statements->getSingleSearchWord(value, lang));
    if (!result.hasRows())
        return {};
    return result.rows().first();
}
