#include "DictionaryFixture.h"
#include "QtPrinters.h"

#include "data/Database.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The rows the app's search delivers for typed text, as "id value".
QStringList searchOnce(Database& db, const QString& text, int limit)
{
    QStringList rows;
    QObject::connect(
        &db, &SQLiteDatabase::ready, &db,
        [&rows](const SQLiteEvent& event) {
            for (const QVariantMap& row : event.rows())
                rows.append(
                    row.value("id").toString() + QLatin1Char(' ') + row.value("value").toString());
        },
        Qt::SingleShotConnection);
    db.findSearchWords(text, limit);
    return rows;
}

} // namespace

TEST(SearchKeysDatabase, aHeadwordMatchedByItsTextAndItsKeysIsListedOnceAndTheLimitFills)
{
    DictionaryFixture fixture;
    fixture.write(
        {
            { 1, "1", QString::fromUtf8("föra"), "sv", QString::fromUtf8("föra") },
            { 2, "2", "fora", "en", "fora" },
            { 3, "3", "FORTRAN", "en", "fortran" },
            { 4, "4", QString::fromUtf8("förr"), "sv", QString::fromUtf8("förr") },
            { 5, "5", "fot", "sv", "fot" },
        },
        {}, { { "fora", 1 }, { "FORTRAN", 3 }, { "forr", 4 } });
    Database db(fixture.locations());
    QSignalSpy opened(&db, &SQLiteDatabase::opened);
    db.open();
    ASSERT_EQ(opened.count(), 1) << db.openError().toStdString();

    // "f" and "F" meet FORTRAN by its text and by its key "FORTRAN".
    const QStringList all = { "2 fora", "3 FORTRAN", "5 fot", QString::fromUtf8("1 föra"),
        QString::fromUtf8("4 förr") };
    EXPECT_EQ(searchOnce(db, "f", 30), all);
    EXPECT_EQ(searchOnce(db, "F", 30), all);
    EXPECT_EQ(searchOnce(db, "fo", 30), all);
    EXPECT_EQ(searchOnce(db, "Fo", 30), all);
    // The limit counts distinct rows.
    EXPECT_EQ(searchOnce(db, "fo", 4), all.mid(0, 4));
    EXPECT_EQ(searchOnce(db, "FOR", 30), QStringList({ "3 FORTRAN" }));
    EXPECT_EQ(searchOnce(db, "forr", 30), QStringList({ QString::fromUtf8("4 förr") }));
    // A typed ö matches only ö.
    EXPECT_EQ(searchOnce(db, QString::fromUtf8("fö"), 30),
        QStringList({ QString::fromUtf8("1 föra"), QString::fromUtf8("4 förr") }));
}
