#include "SyntheticDictionary.h"
#include "data/WordEntryDecoder.h"
#include "DictionaryRows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace dictbuild;

namespace {

qsizetype countWithPrefix(const QStringList& sorted, const QString& prefix)
{
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), prefix);
    auto last = first;
    while (last != sorted.end() && last->startsWith(prefix))
        ++last;
    return last - first;
}

// The full-scale dictionary takes seconds to make, so its tests share one.
class FullScaleSynthetic : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        _lexicon = std::make_unique<Lexicon>(SyntheticDictionary::generate());
        _rows = std::make_unique<DictionaryRows>(DictionaryRows::fromLexicon(*_lexicon));
    }
    static void TearDownTestSuite()
    {
        _rows.reset();
        _lexicon.reset();
    }

    static inline std::unique_ptr<Lexicon> _lexicon;
    static inline std::unique_ptr<DictionaryRows> _rows;
};

} // namespace

TEST_F(FullScaleSynthetic, hasTheFullScaleAndDecodableEntries)
{
    const Lexicon& lexicon = *_lexicon;
    const DictionaryRows& rows = *_rows;
    EXPECT_EQ(rows.searchRows.size(), 150000);
    EXPECT_EQ(rows.fullRows.size(), 83000);

    qsizetype triples = 0;
    QSet<QChar> swedishFirstLetters;
    for (const Headword& headword : lexicon.headwords()) {
        triples += headword.entries.size() == 3 ? 1 : 0;
        if (headword.lang == QLatin1String("sv"))
            swedishFirstLetters.insert(headword.value.front().toLower());
    }
    EXPECT_EQ(triples, 4000);
    for (const QChar letter : QStringView(u"åäösfk"))
        EXPECT_TRUE(swedishFirstLetters.contains(letter)) << QString(letter).toStdString();

    for (qsizetype i = 0; i < rows.fullRows.size(); i += 997) {
        const std::optional<QByteArray> json = WordEntryDecoder::inflate(rows.fullRows[i].data);
        ASSERT_TRUE(json.has_value());
        const QJsonObject word
            = QJsonDocument::fromJson(*json).object().value(QLatin1String("word")).toObject();
        EXPECT_FALSE(word.value(QLatin1String("value")).toString().isEmpty());
        EXPECT_TRUE(word.value(QLatin1String("lang")).toString() == QLatin1String("sv")
            || word.value(QLatin1String("lang")).toString() == QLatin1String("en"));
    }
}

TEST_F(FullScaleSynthetic, prefixesMatchRealisticNumbersOfRows)
{
    QStringList values;
    qsizetype length = 0;
    for (const SearchRow& row : _rows->searchRows) {
        values.append(row.valueSearch);
        length += row.value.size();
    }
    std::sort(values.begin(), values.end());
    const double meanLength = double(length) / double(values.size());
    EXPECT_GT(meanLength, 7.0);
    EXPECT_LT(meanLength, 12.0);

    // The median match count of a prefix of every 1000th row, by prefix length: a
    // one-letter prefix fills the 30-row list many times over, five letters take few.
    const auto median = [&values](qsizetype length) {
        QList<qsizetype> counts;
        for (qsizetype i = 0; i < values.size(); i += 1000) {
            if (values[i].size() >= length)
                counts.append(countWithPrefix(values, values[i].left(length)));
        }
        std::sort(counts.begin(), counts.end());
        return counts[counts.size() / 2];
    };
    EXPECT_GT(median(1), 1000);
    EXPECT_GT(median(3), 20);
    EXPECT_LT(median(3), 500);
    EXPECT_GE(median(5), 2);
    EXPECT_LT(median(5), 60);
}

TEST(SyntheticDictionary, isTheSameEveryTime)
{
    const SyntheticDictionary::Scale small { 3000, 1500, 100 };
    const DictionaryRows first = DictionaryRows::fromLexicon(SyntheticDictionary::generate(small));
    const DictionaryRows second = DictionaryRows::fromLexicon(SyntheticDictionary::generate(small));
    ASSERT_EQ(first.searchRows.size(), 3000);
    ASSERT_EQ(first.fullRows.size(), 1500);
    for (qsizetype i = 0; i < first.searchRows.size(); ++i) {
        EXPECT_EQ(first.searchRows[i].value, second.searchRows[i].value);
        EXPECT_EQ(first.searchRows[i].wordIds, second.searchRows[i].wordIds);
    }
    for (qsizetype i = 0; i < first.fullRows.size(); ++i)
        EXPECT_EQ(first.fullRows[i].data, second.fullRows[i].data);
}

TEST(SyntheticDictionary, refusesFiguresItCannotMeet)
{
    EXPECT_TRUE(SyntheticDictionary::generate({ 100, 150, 10 })
                    .headwords()
                    .isEmpty()); // more headwords than rows
    EXPECT_TRUE(SyntheticDictionary::generate({ 100, 50, 30 })
                    .headwords()
                    .isEmpty()); // entries < 2 * triples
}
