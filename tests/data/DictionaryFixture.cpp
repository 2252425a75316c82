#include "DictionaryFixture.h"

#include "data/Database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <zlib.h>

DictionaryFixture::DictionaryFixture() = default;

FileLocations DictionaryFixture::locations() const
{
    return FileLocations { _dir.path(), _dir.filePath(QStringLiteral("documents")) };
}

QString DictionaryFixture::path() const
{
    return _dir.filePath(QString::fromLatin1(Database::DATABASE));
}

QByteArray DictionaryFixture::zlib(const QByteArray& bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
        reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 9);
    out.resize(qsizetype(size));
    return out;
}

void DictionaryFixture::write(const QList<SearchRow>& rows, const QMap<qint64, QByteArray>& entries,
    const QList<SearchKey>& keys)
{
    const QString name = QStringLiteral("dictionary-fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(
            query.exec(QStringLiteral("CREATE TABLE search_words(id INTEGER, word_ids TEXT, "
                                      "value TEXT, lang TEXT, value_search TEXT)")));
        ASSERT_TRUE(query.exec(
            QStringLiteral("CREATE TABLE full_words(id INTEGER PRIMARY KEY, data BLOB)")));
        ASSERT_TRUE(query.exec(
            QStringLiteral("CREATE TABLE search_keys(value_search TEXT, id INTEGER, "
                           "word_ids TEXT, value TEXT, lang TEXT, row_value_search TEXT)")));
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO search_words VALUES(?, ?, ?, ?, ?)"));
        for (const SearchRow& row : rows) {
            query.addBindValue(row.id);
            query.addBindValue(row.wordIds);
            query.addBindValue(row.value);
            query.addBindValue(row.lang);
            query.addBindValue(row.valueSearch);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        query.prepare(QStringLiteral("INSERT INTO search_keys SELECT ?, id, word_ids, value, lang, "
                                     "value_search FROM search_words WHERE id = ?"));
        for (const SearchKey& key : keys) {
            query.addBindValue(key.valueSearch);
            query.addBindValue(key.id);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        query.prepare(QStringLiteral("INSERT INTO full_words VALUES(?, ?)"));
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            query.addBindValue(it.key());
            query.addBindValue(it.value().isNull() ? QVariant(QMetaType::fromType<QByteArray>())
                                                   : QVariant(it.value()));
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
