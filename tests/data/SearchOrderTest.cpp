#include "DictionaryFixture.h"
#include "QtPrinters.h"

#include "data/Database.h"
#include "data/SearchOrder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QList<QVariantMap> rowsOf(const QStringList& langAndValue)
{
    QList<QVariantMap> rows;
    for (const QString& row : langAndValue)
        rows.append({ { "lang", row.section(QLatin1Char(' '), 0, 0) },
            { "value", row.section(QLatin1Char(' '), 1) } });
    return rows;
}

QStringList namesOf(const QList<QVariantMap>& rows)
{
    QStringList names;
    for (const QVariantMap& row : rows)
        names.append(row.value("lang").toString() + QLatin1Char(' ') + row.value("value").toString());
    return names;
}

} // namespace

TEST(SearchOrder, rowsTiedWithoutAsciiCaseListTheTypedCaseFirstThenByValueAndLanguage)
{
    const struct {
        const char* typed;
        QStringList rows; // in NOCASE order, ties in any order
        QStringList ordered;
    } cases[] = {
        { "jo", { "sv JO", "sv jo" }, { "sv jo", "sv JO" } },
        { "JO", { "sv jo", "sv JO" }, { "sv JO", "sv jo" } },
        { "j", { "sv Jo", "sv JO", "sv jo" }, { "sv jo", "sv JO", "sv Jo" } },
        // Neither matches: code point order, capitals first.
        { "jO", { "sv jo", "sv Jo" }, { "sv Jo", "sv jo" } },
        // The same text in both languages: English first.
        { "hand", { "sv hand", "en hand", "en Hand" }, { "en hand", "sv hand", "en Hand" } },
        // Typed without diacritics: the case of each place still counts.
        { "sjalv", { "sv Själv", "sv själv" }, { "sv själv", "sv Själv" } },
        // Groups keep their places; Ö and ö are not tied under NOCASE.
        { "o", { "sv OK", "sv ok", "sv Öland", "sv öland" },
            { "sv ok", "sv OK", "sv Öland", "sv öland" } },
        { "syst", { "sv Systemet", "sv systemet", "sv systemets" },
            { "sv systemet", "sv Systemet", "sv systemets" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QList<QVariantMap> rows = rowsOf(c.rows);
        SearchOrder::arrange(rows, QString::fromUtf8(c.typed), 30);
        EXPECT_EQ(namesOf(rows), c.ordered);
    }
}

TEST(SearchOrder, theCutNeedsTheWholeTieGroupOfTheLastKeptRow)
{
    const QList<QVariantMap> rows = rowsOf({ "sv a", "sv B", "sv b", "sv c" });
    // Read one row at a time, the reading stops at the first row past the group.
    const struct {
        int read;
        int limit;
        bool passes;
    } reads[] = {
        { 1, 1, false }, // "a" may have a twin still to come
        { 2, 1, true }, // "B" is in the next group
        { 2, 2, false },
        { 3, 2, false }, // "b" ties with "B"
        { 4, 2, true },
        { 4, 4, false }, // the rows ended first: only the statement's end says so
        { 0, 0, true }, // nothing is wanted
        { 4, -1, false }, // everything is
    };
    for (const auto& r : reads)
        EXPECT_EQ(SearchOrder::passesLastGroup(rows.mid(0, r.read), r.limit), r.passes)
            << r.read << " rows, limit " << r.limit;
}

TEST(SearchOrder, theSearchKeepsTheTypedCaseAcrossTheLimitAndBeyondTheRowsReadAhead)
{
    // All sixteen case forms of "abc" in two languages tie, more than the rows the
    // search reads ahead of its limit; then "abd".
    QList<DictionaryFixture::SearchRow> rows;
    qint64 id = 1;
    for (const char* lang : { "sv", "en" }) {
        for (int caseBits = 0; caseBits < 8; ++caseBits) {
            QString value = QStringLiteral("abc");
            for (int i = 0; i < 3; ++i) {
                if (caseBits & (1 << i))
                    value[i] = value.at(i).toUpper();
            }
            rows.append({ id, QString::number(id), value, QString::fromLatin1(lang), "abc" });
            ++id;
        }
    }
    rows.append({ id, QString::number(id), "abd", "sv", "abd" });
    DictionaryFixture fixture;
    fixture.write(rows);
    Database db(fixture.locations());
    QSignalSpy opened(&db, &SQLiteDatabase::opened);
    db.open();
    ASSERT_EQ(opened.count(), 1) << db.openError().toStdString();

    const auto search = [&db](const QString& text, int limit) {
        QStringList found;
        QObject::connect(
            &db, &SQLiteDatabase::ready, &db,
            [&found](const SQLiteEvent& event) { found = namesOf(event.rows()); },
            Qt::SingleShotConnection);
        db.findSearchWords(text, limit);
        return found;
    };
    // (The search turns only the first letter's case, so "abc" and "Abc" find them.)
    EXPECT_EQ(search("Abc", 2), QStringList({ "en Abc", "sv Abc" }));
    EXPECT_EQ(search("abc", 1), QStringList({ "en abc" }));
    EXPECT_EQ(search("abc", 3), QStringList({ "en abc", "sv abc", "en ABC" }));
    const QStringList all = search("ab", 30);
    ASSERT_EQ(all.size(), 17);
    // Only the typed letters' case counts: "ab" matches "abC" as well as "abc".
    EXPECT_EQ(all.mid(0, 4), QStringList({ "en abC", "sv abC", "en abc", "sv abc" }));
    EXPECT_EQ(all.last(), "sv abd");
}
