#include "DictionaryBuilder.h"
#include "data/Database.h"
#include "data/SearchOrder.h"
#include "data/Statements.h"
#include "dictbuild/support/SourceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The app's search, read in order from the prefix indexes, against the plain prefix
// statement that sorts every match, both ordered by the same tie rule, over every
// short prefix of a whole dictionary and many longer ones.

namespace {

// The search as it was before the prefix indexes: both ranges of the rows' own texts,
// then those of their keys, every match sorted.
const char* const PLAIN_SEARCH
    = "SELECT id, word_ids, value, lang FROM search_words WHERE (value_search >= ? AND "
      "value_search <= ?) OR (value_search >= ? AND value_search <= ?) UNION ALL SELECT "
      "id, word_ids, value, lang FROM search_keys WHERE ((value_search >= ? AND "
      "value_search <= ?) OR (value_search >= ? AND value_search <= ?)) AND NOT "
      "((row_value_search >= ? AND row_value_search <= ?) OR (row_value_search >= ? AND "
      "row_value_search <= ?)) ORDER BY value COLLATE NOCASE LIMIT ?";

constexpr int LIMIT = 30;
constexpr int LONGER_PREFIXES = 2000;

QString rowName(const QVariantMap& row)
{
    return row.value("lang").toString() + QLatin1Char(' ') + row.value("value").toString()
        + QLatin1Char(' ') + row.value("id").toString() + QLatin1Char(' ')
        + row.value("word_ids").toString();
}

QString withoutDiacritics(const QString& text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (!c.isMark())
            folded.append(c);
    }
    return folded.normalized(QString::NormalizationForm_C);
}

// The plain statement on a copy of the file of its own, with the index it ran from
// (without, each search scans the table), cut as the app cuts its rows.
class PlainSearch {
public:
    explicit PlainSearch(const QString& file)
        : _db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain")))
    {
        const QString copy = _dir.filePath(QStringLiteral("plain.db"));
        QFile::copy(file, copy);
        _db.setDatabaseName(copy);
        _db.open();
        QSqlQuery(QStringLiteral("CREATE INDEX plain_value_search ON search_words"
                                 " (value_search, value, word_ids, lang)"),
            _db);
        _query = QSqlQuery(_db);
        _query.prepare(QString::fromLatin1(PLAIN_SEARCH));
    }
    ~PlainSearch()
    {
        _query = QSqlQuery();
        _db.close();
        _db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }

    QStringList rows(const QString& text)
    {
        const QString lower = Statements::withFirstLower(text);
        const QString upper = Statements::withFirstUpper(text);
        const QString end = QStringLiteral(u"\u00F6\u00F6");
        QList<QVariantMap> rows;
        for (int fetched = LIMIT * 2;; fetched *= 4) {
            rows.clear();
            for (int i = 0; i < 3; ++i) {
                for (const QString& bound : { lower, lower + end, upper, upper + end })
                    _query.addBindValue(bound);
            }
            _query.addBindValue(fetched);
            if (!_query.exec()) {
                ADD_FAILURE() << _query.lastError().text().toStdString();
                return {};
            }
            while (_query.next()) {
                QVariantMap row;
                for (int i = 0; i < _query.record().count(); ++i)
                    row.insert(_query.record().fieldName(i), _query.value(i));
                rows.append(row);
            }
            // Fewer rows than asked for: all of them were read.
            if (rows.size() < fetched || SearchOrder::passesLastGroup(rows, LIMIT))
                break;
        }
        SearchOrder::arrange(rows, text, LIMIT);
        QStringList names;
        for (const QVariantMap& row : rows)
            names.append(rowName(row));
        return names;
    }

    QSqlDatabase& db() { return _db; }

private:
    QTemporaryDir _dir;
    QSqlDatabase _db;
    QSqlQuery _query;
};

// Every 1-, 2- and 3-letter prefix of the file's texts, lower case, with a capital
// first letter, all capitals and without diacritics, then longer prefixes of random
// rows in one of those forms.
QStringList typedTexts(QSqlDatabase& db)
{
    QStringList texts;
    QSet<QString> seen;
    const auto add = [&](const QString& prefix) {
        for (const QString& text : { prefix, Statements::withFirstUpper(prefix), prefix.toUpper(),
                 withoutDiacritics(prefix) }) {
            if (!seen.contains(text)) {
                seen.insert(text);
                texts.append(text);
            }
        }
    };
    QStringList values;
    QSqlQuery all(QStringLiteral("SELECT value_search, value FROM search_words UNION ALL "
                                 "SELECT value_search, value FROM search_keys"),
        db);
    while (all.next()) {
        values.append(all.value(1).toString());
        for (const QString& text : { all.value(0).toString(), all.value(1).toString() }) {
            for (int length = 1; length <= 3; ++length)
                add(text.left(length));
        }
    }
    QRandomGenerator random(19);
    for (int i = 0; i < LONGER_PREFIXES && !values.isEmpty(); ++i) {
        const QString value = values.at(int(random.bounded(qsizetype(values.size()))));
        if (value.size() < 4) {
            --i;
            continue;
        }
        const QString prefix = value.left(4 + int(random.bounded(value.size() - 3)));
        const QString forms[] = { prefix.toLower(), Statements::withFirstUpper(prefix),
            prefix.toUpper(), withoutDiacritics(prefix) };
        texts.append(forms[random.bounded(4)]);
    }
    return texts;
}

void expectTheSameRowsForEveryPrefix(const QString& file)
{
    const QFileInfo info(file);
    ASSERT_EQ(info.fileName(), QString::fromLatin1(Database::DATABASE));
    PlainSearch plain(file);
    ASSERT_TRUE(plain.db().isOpen()) << plain.db().lastError().text().toStdString();
    Database db(FileLocations { info.absolutePath(), QString() });
    QSignalSpy opened(&db, &SQLiteDatabase::opened);
    db.open();
    ASSERT_EQ(opened.count(), 1) << db.openError().toStdString();

    const QStringList texts = typedTexts(plain.db());
    ASSERT_GT(texts.size(), LONGER_PREFIXES);
    int differences = 0;
    for (const QString& text : texts) {
        QStringList found;
        QObject::connect(
            &db, &SQLiteDatabase::ready, &db,
            [&found](const SQLiteEvent& event) {
                for (const QVariantMap& row : event.rows())
                    found.append(rowName(row));
            },
            Qt::SingleShotConnection);
        db.findSearchWords(text, LIMIT);
        const QStringList expected = plain.rows(text);
        if (found != expected && ++differences <= 5)
            ADD_FAILURE() << "typed \"" << text.toStdString() << "\"\n  indexed: "
                          << found.join(" | ").toStdString()
                          << "\n  plain:   " << expected.join(" | ").toStdString();
    }
    EXPECT_EQ(differences, 0) << "of " << texts.size() << " typed texts";

    // Nothing sorted, at any length of typed text, in the file itself.
    for (const char* typed : { "s", "S", "st", "sta", "stad", "-" }) {
        SCOPED_TRACE(typed);
        Statements statements;
        const SQLiteStatement& statement = statements.getSearchWords(QString::fromUtf8(typed), LIMIT);
        QStringList details;
        for (const QVariantList& row : SourceFixture::query(file,
                 QStringLiteral("EXPLAIN QUERY PLAN ") + statement.text(), statement.parameters()))
            details.append(row.value(3).toString());
        const QString all = details.join(QLatin1Char('\n'));
        EXPECT_FALSE(all.contains(QLatin1String("TEMP B-TREE"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("SCAN"))) << all.toStdString();
    }
}

} // namespace

#ifdef WENDRA_DICTIONARY_FILE
TEST(IndexedSearch, listsWhatThePlainStatementListsForEveryShortPrefixOfTheShippedFile)
{
    expectTheSameRowsForEveryPrefix(QStringLiteral(WENDRA_DICTIONARY_FILE));
}
#endif

TEST(IndexedSearch, listsWhatThePlainStatementListsForEveryShortPrefixOfTheSyntheticFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dictbuild::BuildOptions options;
    options.synthetic = true;
    options.quiet = true;
    options.output = dir.filePath(QString::fromLatin1(Database::DATABASE));
    ASSERT_EQ(dictbuild::DictionaryBuilder::run(options, {}).reason(), QString());
    expectTheSameRowsForEveryPrefix(options.output);
}
