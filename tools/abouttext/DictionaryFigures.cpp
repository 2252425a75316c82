#include "DictionaryFigures.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace abouttext {

namespace {

std::optional<qint64> count(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        *error = query.lastError().text();
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

std::optional<DictionaryFigures> countAll(QSqlDatabase& db, QString* error)
{
    const auto entries = count(db, QStringLiteral("SELECT COUNT(*) FROM full_words"), error);
    const auto all = entries ? count(db, QStringLiteral("SELECT COUNT(*) FROM search_words"), error)
                             : std::nullopt;
    const auto english = all
        ? count(db, QStringLiteral("SELECT COUNT(*) FROM search_words WHERE lang = 'en'"), error)
        : std::nullopt;
    const auto swedish = english
        ? count(db, QStringLiteral("SELECT COUNT(*) FROM search_words WHERE lang = 'sv'"), error)
        : std::nullopt;
    if (!swedish)
        return std::nullopt;
    return DictionaryFigures { *entries, *all, *english, *swedish };
}

} // namespace

std::optional<DictionaryFigures> DictionaryFigures::read(const QString& path, QString* error)
{
    // SQLite would make an empty file where none is.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("no dictionary file at %1").arg(path);
        return std::nullopt;
    }
    const QString name = QUuid::createUuid().toString();
    std::optional<DictionaryFigures> figures;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QString reason;
        if (db.open())
            figures = countAll(db, &reason);
        else
            reason = db.lastError().text();
        if (!figures)
            *error = QStringLiteral("cannot count the rows of %1: %2").arg(path, reason);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return figures;
}

} // namespace abouttext
