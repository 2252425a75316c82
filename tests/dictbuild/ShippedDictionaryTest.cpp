#include "data/Statements.h"
#include "data/WordEntryDecoder.h"
#include "dictbuild/support/SourceFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

// The file the build writes from the real sources: a source that breaks or shrinks
// moves one of its figures out of its band.
#ifdef WENDRA_DICTIONARY_FILE

namespace {

const QString FILE_PATH = QStringLiteral(WENDRA_DICTIONARY_FILE);

qint64 single(const QString& sql, const QVariantList& parameters = {})
{
    return SourceFixture::query(FILE_PATH, sql, parameters).value(0).value(0).toLongLong();
}

QStringList translationsOf(const QJsonObject& entry)
{
    QStringList values;
    for (const QJsonValue& value : entry.value(QLatin1String("translation")).toArray())
        values.append(value.toObject().value(QLatin1String("value")).toString());
    return values;
}

// The entries the search row of value opens.
QList<QJsonObject> entriesOf(const QString& value, const QString& lang)
{
    QList<QJsonObject> entries;
    const auto rows = SourceFixture::query(
        FILE_PATH, QString::fromLatin1(Statements::SINGLE_SEARCH_WORD), { value, lang });
    if (rows.isEmpty())
        return entries;
    for (const QString& id : rows.first().value(1).toString().split(QLatin1Char(',')))
        entries.append(SourceFixture::entry(FILE_PATH, id.toLongLong()));
    return entries;
}

} // namespace

TEST(ShippedDictionary, itsFiguresStayWithinTheirBands)
{
    ASSERT_TRUE(QFile::exists(FILE_PATH)) << FILE_PATH.toStdString();
    const struct {
        const char* name;
        qint64 low;
        qint64 high;
    } bands[] = {
        // Measured on the first build: 37 251 / 34 732 headwords, 254 332 rows.
        { "sv: headwords", 35000, 41000 },
        { "en: headwords", 30000, 38000 },
        { "search rows", 120000, 280000 },
        { "entries", 95000, 120000 },
        { "folkets_sv_en: entries", 38000, 40000 },
        { "folkets_en_sv: entries", 54000, 57000 },
        { "folkets_en_sv: values repaired", 55, 70 },
        { "folkets_sv_en: words left out", 0, 50 },
        { "freedict-swe-eng: entries added", 2500, 4000 },
        { "freedict-eng-swe: entries added", 3000, 4500 },
        { "sv_SE: forms", 140000, 175000 },
        { "en_US: forms", 25000, 32000 },
        { "WordNet: headwords found", 21000, 26000 },
    };
    for (const auto& band : bands) {
        SCOPED_TRACE(band.name);
        const auto rows = SourceFixture::query(FILE_PATH,
            QStringLiteral("SELECT count FROM build_summary WHERE name = ?"),
            { QString::fromUtf8(band.name) });
        ASSERT_EQ(rows.size(), 1);
        const qint64 figure = rows.first().first().toLongLong();
        EXPECT_GE(figure, band.low);
        EXPECT_LE(figure, band.high);
    }
    // The tables agree with what the builder says of them.
    EXPECT_EQ(single(QStringLiteral("SELECT count(*) FROM search_words")),
        single(QStringLiteral("SELECT count FROM build_summary WHERE name = 'search rows'")));
    EXPECT_EQ(single(QStringLiteral("SELECT count(*) FROM full_words")),
        single(QStringLiteral("SELECT count FROM build_summary WHERE name = 'entries'")));
}

TEST(ShippedDictionary, everyEntryHasATranslationOrADefinition)
{
    const auto rows
        = SourceFixture::query(FILE_PATH, QStringLiteral("SELECT data FROM full_words"));
    ASSERT_GT(rows.size(), 90000);
    qsizetype bare = 0;
    for (const QVariantList& row : rows) {
        const std::optional<QByteArray> json = WordEntryDecoder::inflate(row.first().toByteArray());
        ASSERT_TRUE(json.has_value());
        const QJsonObject entry = QJsonDocument::fromJson(*json).object();
        const bool defined = !entry.value(QLatin1String("word"))
                                  .toObject()
                                  .value(QLatin1String("definition"))
                                  .toString()
                                  .isEmpty();
        bare += translationsOf(entry).isEmpty() && !defined ? 1 : 0;
    }
    EXPECT_EQ(bare, 0);
}

TEST(ShippedDictionary, aLearnersFirstWordsAreThere)
{
    const QList<QJsonObject> fot = entriesOf(QStringLiteral("fot"), QStringLiteral("sv"));
    ASSERT_FALSE(fot.isEmpty());
    EXPECT_TRUE(translationsOf(fot.first()).contains(QLatin1String("foot")));
    bool feet = false;
    for (const QJsonValue& form : fot.first().value(QLatin1String("inflection")).toArray())
        feet = feet
            || form.toObject().value(QLatin1String("value")).toString()
                == QString::fromUtf8("fötter");
    EXPECT_TRUE(feet);
    // "fötter" opens fot's entry as well as its own.
    bool opensFot = false;
    for (const QJsonObject& entry : entriesOf(QString::fromUtf8("fötter"), QStringLiteral("sv")))
        opensFot = opensFot
            || entry.value(QLatin1String("word")).toObject().value(QLatin1String("value"))
                == QLatin1String("fot");
    EXPECT_TRUE(opensFot);

    const struct {
        const char* value;
        const char* lang;
        const char* translation;
    } words[] = { { "sjukdom", "sv", "disease" }, { "du", "sv", "you" }, { "hur", "sv", "how" },
        { "foot", "en", "fot" } };
    for (const auto& word : words) {
        SCOPED_TRACE(word.value);
        QStringList all;
        for (const QJsonObject& entry :
            entriesOf(QString::fromUtf8(word.value), QLatin1String(word.lang)))
            all += translationsOf(entry);
        EXPECT_TRUE(all.contains(QString::fromUtf8(word.translation)))
            << all.join(", ").toStdString();
    }
    // No possessives among the rows.
    for (const char* possessive : { "dog's", "abasement's" })
        EXPECT_EQ(single(QStringLiteral("SELECT count(*) FROM search_words WHERE value = ?"),
                      { QString::fromUtf8(possessive) }),
            0)
            << possessive;
}

#endif
