#include "DictionaryFixture.h"
#include "QtPrinters.h"

#include "data/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class DatabaseTest : public ::testing::Test {
protected:
    // Opens a Database over the fixture; the rows' value doubles as value_search.
    void openWith(const QList<DictionaryFixture::SearchRow>& rows,
        const QMap<qint64, QByteArray>& entries = {})
    {
        _fixture.write(rows, entries);
        _db = std::make_unique<Database>(_fixture.locations());
        QSignalSpy opened(_db.get(), &SQLiteDatabase::opened);
        _db->open();
        ASSERT_EQ(opened.count(), 1) << _db->openError().toStdString();
    }

    QStringList search(const QString& text, int limit = 30)
    {
        QStringList values;
        int events = 0;
        QObject::connect(
            _db.get(), &SQLiteDatabase::ready, _db.get(),
            [&](const SQLiteEvent& event) {
                ++events;
                for (const QVariantMap& row : event.rows())
                    values.append(row.value("value").toString());
            },
            Qt::SingleShotConnection);
        _db->findSearchWords(text, limit);
        EXPECT_EQ(events, 1);
        return values;
    }

    static DictionaryFixture::SearchRow row(
        qint64 id, const QString& valueSearch, const QString& lang = "sv")
    {
        return { id, QString::number(id), valueSearch, lang, valueSearch };
    }

    DictionaryFixture _fixture;
    std::unique_ptr<Database> _db;
};

TEST_F(DatabaseTest, SearchMatchesBothCasesOfTheFirstLetterUpToTwoOAfterTheText)
{
    QList<DictionaryFixture::SearchRow> rows;
    qint64 id = 1;
    for (const char* v : { "aa", "ab", "abc", "abå", "abä", "abö", "aböa", "aböö", "abööa", "abü",
             "abø", "abz", "ac", "Ab", "Abx", "Aböö", "Abü", "aB", "AB", "b" })
        rows.append(row(id++, u(v)));
    openWith(rows);

    struct Case {
        const char* typed;
        QStringList found;
    };
    const QStringList ab = { u("ab"), u("Ab"), u("abå"), u("abä"), u("abc"), u("Abx"), u("abz"),
        u("abö"), u("aböa"), u("aböö"), u("Aböö") };
    const Case cases[] = {
        { "ab", ab },
        { "Ab", ab },
        { "abö", { u("abö"), u("aböa"), u("aböö"), u("abööa"), u("Aböö") } },
        { "x", {} },
    };
    for (const Case& c : cases) {
        QStringList found = search(u(c.typed));
        // Only the set is at stake here; the order has its own test.
        std::sort(found.begin(), found.end());
        QStringList expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.typed;
    }
}

TEST_F(DatabaseTest, SearchOrdersWithoutAsciiCaseAndStopsAtTheLimit)
{
    openWith({ { 1, "1", "beta", "sv", "beta" }, { 2, "2", "Alpha", "en", "alpha" },
        { 3, "3", "alpha2", "sv", "alpha2" }, { 4, "4", "Gamma", "en", "gamma" },
        { 5, "5", "delta", "en", "delta" }, { 6, "6", "BETAX", "en", "betax" } });
    EXPECT_EQ(search(""), QStringList({ "Alpha", "alpha2", "beta", "BETAX", "delta", "Gamma" }));
    EXPECT_EQ(search("", 3), QStringList({ "Alpha", "alpha2", "beta" }));
    EXPECT_EQ(search("B"), QStringList({ "beta", "BETAX" }));
}

TEST_F(DatabaseTest, SearchRowsCarryTheSearchWordFields)
{
    openWith({ { 42, "12,13", "hund", "sv", "hund" } });
    QList<QVariantMap> rows;
    QObject::connect(
        _db.get(), &SQLiteDatabase::ready, [&](const SQLiteEvent& event) { rows = event.rows(); });
    _db->findSearchWords("hu", 30);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first(),
        QVariantMap(
            { { "id", 42 }, { "word_ids", "12,13" }, { "value", "hund" }, { "lang", "sv" } }));
}

TEST_F(DatabaseTest, FindWordsFillsOneSlotPerIdAndLeavesBadEntriesEmpty)
{
    const QByteArray entry12
        = R"({"word":{"value":"hund","lang":"sv"},"translation":[{"value":"dog"}]})";
    const QByteArray entry13
        = u(R"({"word":{"value":"hund","lang":"sv"},"comment":[{"value":"jakt, ö"}]})").toUtf8();
    const QByteArray big = "{\"word\":{\"value\":\"" + QByteArray(300000, 'a') + "\"}}";
    const QByteArray validZlib = DictionaryFixture::zlib(entry12);
    openWith({},
        { { 12, DictionaryFixture::zlib(entry12) }, { 13, DictionaryFixture::zlib(entry13) },
            { 20, QByteArray() }, // NULL
            { 21, QByteArray("") }, // no bytes
            { 22, QByteArray("not a zlib stream at all") },
            { 23, validZlib.left(validZlib.size() - 6) }, // truncated
            { 24, DictionaryFixture::zlib("{\"word\": ") }, // broken JSON
            { 25, DictionaryFixture::zlib("[1, 2]") }, // not an object
            { 26, DictionaryFixture::zlib("{\"word\":\"\xC3\x28\"}") }, // bad UTF-8
            { 27, DictionaryFixture::zlib(big) } });

    const auto object
        = [](const QByteArray& json) { return QJsonDocument::fromJson(json).object(); };
    struct Case {
        QStringList ids;
        QList<std::optional<QJsonObject>> expected;
    };
    const Case cases[] = {
        { { "12", "13" }, { object(entry12), object(entry13) } },
        { { "99", "13" }, { std::nullopt, object(entry13) } },
        { { "20", "21", "22", "23", "24", "25", "26" }, QList<std::optional<QJsonObject>>(7) },
        { { "", "abc", "12x" }, QList<std::optional<QJsonObject>>(3) },
        { { "27" }, { object(big) } },
        { {}, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(_db->findWords(c.ids), c.expected) << c.ids.join(",").toStdString();
}

TEST_F(DatabaseTest, FindIdsMatchesValueAndLanguageTogether)
{
    openWith({ { 1, "10,11", "kind", "en", "kind" }, { 2, "20", "kind", "en", "kind" },
        { 3, "30", "barn", "sv", "barn" } });
    EXPECT_EQ(_db->findIds("kind", "en"), "10,11");
    EXPECT_EQ(_db->findIds("barn", "sv"), "30");
    EXPECT_EQ(_db->findIds("kind", "sv"), "");
    EXPECT_EQ(_db->findIds("barn", "en"), "");
    EXPECT_EQ(_db->findIds("Barn", "sv"), "");
}

TEST_F(DatabaseTest, OnlyOneInstanceLivesAndGetInstanceReturnsIt)
{
    openWith({});
    EXPECT_EQ(Database::getInstance(), _db.get());
    try {
        Database second(_fixture.locations());
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& refusal) {
        EXPECT_STREQ(refusal.what(), "singleton, use getInstance");
    }
    EXPECT_EQ(Database::getInstance(), _db.get());
}

TEST(DatabaseInstanceTest, GetInstanceMakesOneOverTheDefaultLocationsWhenNoneLives)
{
    // Taken over so that later tests in this process can make their own.
    std::unique_ptr<Database> made(Database::getInstance());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Database::getInstance(), made.get());
    EXPECT_EQ(made->parent(), QCoreApplication::instance());
    EXPECT_THROW(Database(FileLocations {}), std::logic_error);
    made.reset();
    DictionaryFixture fixture;
    Database own(fixture.locations());
    EXPECT_EQ(Database::getInstance(), &own);
}

TEST(DatabaseInstanceTest, GetInstanceOverLocationsReadsThatDictionaryAndNoOther)
{
    DictionaryFixture fixture;
    fixture.write({ { 1, "1", "hus", "sv", "hus" } });
    std::unique_ptr<Database> made(Database::getInstance(fixture.locations()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), QCoreApplication::instance());
    QSignalSpy opened(made.get(), &SQLiteDatabase::opened);
    made->open();
    ASSERT_EQ(opened.count(), 1) << made->openError().toStdString();
    EXPECT_EQ(made->databasePath(), fixture.path());
    EXPECT_EQ(made->findIds("hus", "sv"), "1");

    EXPECT_EQ(Database::getInstance(fixture.locations()), made.get());
    EXPECT_EQ(Database::getInstance(), made.get());
    DictionaryFixture other;
    EXPECT_THROW(Database::getInstance(other.locations()), std::logic_error);
}

// A dictionary of many pages, cut to its first half as an interrupted copy leaves it.
QByteArray aDictionaryCutShort(DictionaryFixture& fixture)
{
    QList<DictionaryFixture::SearchRow> rows;
    QMap<qint64, QByteArray> entries;
    for (int id = 1; id <= 400; ++id) {
        const QString value = QStringLiteral("ord%1").arg(id);
        rows.append({ id, QString::number(id), value, "sv", value });
        entries.insert(
            id, DictionaryFixture::zlib(R"({"word":{"value":")" + value.toUtf8() + "\"}}"));
    }
    fixture.write(rows, entries);
    QFile file(fixture.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray whole = file.readAll();
    return whole.left(whole.size() / 2);
}

TEST(DatabaseFileTest, AMissingTruncatedOrForeignFileIsReportedAndNotCreated)
{
    DictionaryFixture fixture;
    const struct {
        const char* name;
        QByteArray content; // null: no file
    } cases[] = {
        { "missing", QByteArray() },
        { "empty", QByteArray("") },
        { "not SQLite", QByteArray("plain text, not SQLite") },
        { "cut short", aDictionaryCutShort(fixture) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(fixture.path());
        if (!c.content.isNull()) {
            QFile file(fixture.path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        Database db(fixture.locations());
        QSignalSpy opened(&db, &SQLiteDatabase::opened);
        QSignalSpy failed(&db, &SQLiteDatabase::openFailed);
        db.open();
        EXPECT_EQ(opened.count(), 0);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_TRUE(failed.first().first().toString().contains(Database::DATABASE));
        EXPECT_EQ(QFile::exists(fixture.path()), !c.content.isNull());
    }
}

} // namespace
