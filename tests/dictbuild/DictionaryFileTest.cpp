#include "DictionaryBuilder.h"
#include "dictbuild/support/SourceFixture.h"

#include <gtest/gtest.h>

namespace {

// The app's prefix search, word for word.
const char* const SEARCH
    = "SELECT id, word_ids, value, lang FROM search_words WHERE (value_search >= ? AND "
      "value_search <= ?) OR (value_search >= ? AND value_search <= ?) ORDER BY value "
      "COLLATE NOCASE LIMIT ?";
const char* const SINGLE
    = "SELECT id, word_ids, value, lang FROM search_words WHERE value = ? and lang = ?";
const char* const ENTRY = "SELECT data FROM full_words WHERE id = ?";

// The parameters the app binds for typed text: first letter lower, then upper case.
QVariantList searchParameters(const QString& typed, int limit)
{
    const QString lower = typed.left(1).toLower() + typed.mid(1);
    const QString upper = typed.left(1).toUpper() + typed.mid(1);
    const QString end = QStringLiteral("öö");
    return { lower, lower + end, upper, upper + end, limit };
}

QStringList plan(const QString& file, const char* sql, const QVariantList& parameters)
{
    QStringList details;
    const auto rows = SourceFixture::query(
        file, QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(sql), parameters);
    for (const QVariantList& row : rows)
        details.append(row.value(3).toString());
    return details;
}

class DictionaryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_fixture.isValid());
        ASSERT_EQ(dictbuild::DictionaryBuilder::run(_fixture.options(), {}).error, QString());
        _file = _fixture.options().output;
    }

    SourceFixture _fixture;
    QString _file;
};

} // namespace

TEST_F(DictionaryFile, theSearchRunsFromTheCoveringIndex)
{
    const QStringList details = plan(_file, SEARCH, searchParameters(QStringLiteral("hu"), 30));
    ASSERT_FALSE(details.isEmpty());
    EXPECT_FALSE(details.join(QLatin1Char('\n')).contains(QLatin1String("SCAN")))
        << details.join(QLatin1Char('\n')).toStdString();
    // Both ranges: "MULTI-INDEX OR" with one index search for each.
    EXPECT_EQ(details
                  .filter(QLatin1String(
                      "SEARCH search_words USING COVERING INDEX search_words_value_search"))
                  .size(),
        2)
        << details.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DictionaryFile, theOtherTwoStatementsUseAnIndexToo)
{
    const QString single = plan(_file, SINGLE, { QStringLiteral("hund"), QStringLiteral("sv") })
                               .join(QLatin1Char('\n'));
    EXPECT_TRUE(single.contains(QLatin1String("USING INDEX search_words_value_lang")))
        << single.toStdString();
    const QString entry = plan(_file, ENTRY, { 11 }).join(QLatin1Char('\n'));
    EXPECT_TRUE(entry.contains(QLatin1String("USING INTEGER PRIMARY KEY"))) << entry.toStdString();
}

TEST_F(DictionaryFile, typedTextFindsHeadwordsWhateverTheCaseOfItsFirstLetter)
{
    const struct {
        const char* typed;
        int limit;
        QStringList values;
    } cases[] = {
        { "hu", 30, { "hund", "hundar", "hundarna", "hunden", "hundens", "hunds" } },
        { "Hu", 30, { "hund", "hundar", "hundarna", "hunden", "hundens", "hunds" } },
        // Lower-case typing finds capitalised headwords of both languages, ordered
        // without regard to ASCII case.
        { "afr", 30, { "Africa", "Afrika", "Afrikas" } },
        { "Afrik", 30, { "Afrika", "Afrikas" } },
        { "tv", 30, { "TV" } }, // only because value_search is in lower case
        { "ö", 30, { "öl", "ölen", "ölens", "öls" } },
        { "ha f", 30, { "ha förtroende för" } },
        { "walk", 2, { "walk", "walked" } },
        { "x", 30, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList values;
        for (const QVariantList& row : SourceFixture::query(_file, QLatin1String(SEARCH),
                 searchParameters(QString::fromUtf8(c.typed), c.limit)))
            values.append(row[2].toString());
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(DictionaryFile, hasTheColumnsTheAppReads)
{
    const auto columns = [this](const char* table) {
        QStringList described;
        for (const QVariantList& row : SourceFixture::query(
                 _file, QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table))))
            described.append(QStringLiteral("%1 %2%3").arg(row[1].toString(), row[2].toString(),
                row[5].toInt() ? QStringLiteral(" pk") : QString()));
        return described;
    };
    EXPECT_EQ(columns("search_words"),
        QStringList(
            { "id INTEGER pk", "word_ids TEXT", "value TEXT", "lang TEXT", "value_search TEXT" }));
    EXPECT_EQ(columns("full_words"), QStringList({ "id INTEGER pk", "data BLOB" }));
    // No row has id 0, which the user store reads as "no word".
    EXPECT_TRUE(SourceFixture::query(_file,
        QStringLiteral("SELECT 1 FROM search_words WHERE id <= 0 UNION SELECT 1 FROM full_words "
                       "WHERE id <= 0"))
                    .isEmpty());
}
