/*
 * Checks the About text that the page loads when no path is given: its links, its filled-in
 * version and its word counts. One test reads the links and plain text out of the page's document;
 * the other counts rows in the built dictionary over SQLite and compares them with the figures in
 * the text. The second needs WENDRA_BUILT_DICTIONARY to name the database file and is skipped when
 * the build does not define it.
 */
#include "view/pages/AboutPage.h"

#include "ui/support/UiStage.h"

#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QUuid>
#include <gtest/gtest.h>

// The About text the app ships: the one the build wrote from the dictionary it made.
namespace {

class AboutTextTest : public ::testing::Test {
protected:
    // Each link of the shown text: its target and its text.
    QList<QPair<QString, QString>> links() const
    {
        // Works by fragment, so a link whose text changes format midway would give one entry for
        // each part, with the same target.
        QList<QPair<QString, QString>> found;
        QTextDocument* document = page->textField()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    found.append({ it.fragment().charFormat().anchorHref(), it.fragment().text() });
        return found;
    }

    QString shown() const { return page->textField()->document()->toPlainText(); }

    UiStage ui;
    // Uses ui in its initialiser, so it must stay declared after it.
    AboutPage* page = ui.add(new AboutPage(480, nullptr, ui.clock(), ui.device.urlOpener()));
};

qint64 count(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    // A failed query gives -1, which no COUNT(*) can return, so it cannot pass for an empty table.
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

qint64 figure(const QRegularExpressionMatch& match, int n)
{
    // Drops the thousands separators before converting: "12,345" becomes 12345.
    return match.captured(n).remove(QLatin1Char(',')).toLongLong();
}

TEST_F(AboutTextTest, NamesTheAppWithItsVersionItsSourcesAndAContactToMail)
{
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Brimsel Wendra (v%1)").arg(ui.config.version())))
        << shown().toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("{0}")));
    EXPECT_FALSE(shown().contains(QRegularExpression(QStringLiteral("@[A-Z_]+@"))))
        << "every figure of the build is filled in";

    QStringList targets;
    for (const auto& [href, text] : links())
        targets << href;
    // Matched by prefix, since the store link goes on with the app's id after "id=".
    for (const char* source : { "http://folkets-lexikon.csc.kth.se/", "https://freedict.org/",
             "https://wordnet.princeton.edu/", "https://creativecommons.org/licenses/by-sa/2.5/",
             // The terms the dictionary file is distributed under.
             "https://www.gnu.org/licenses/gpl-3.0", "https://creativecommons.org/licenses/by-sa/4.0/",
             "market://details?id=" }) {
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [source](const QString& t) {
            return t.startsWith(QLatin1String(source));
        })) << source;
    }

    // links() builds a new list at each call, so begin() and end() have to come from this one
    // copy.
    QList<QPair<QString, QString>> all = links();
    const auto event = std::find_if(all.begin(), all.end(),
        [](const auto& link) { return link.first.startsWith(QLatin1String("event:")); });
    ASSERT_NE(event, all.end());
    // The shown address and the one mailed to must be the same: the target without "event:" is the
    // link's text.
    EXPECT_EQ(event->first, QStringLiteral("event:") + event->second);
    EXPECT_TRUE(event->second.contains(QLatin1Char('@')));
}

TEST_F(AboutTextTest, TheFiguresAreThoseOfTheDictionaryFileTheBuildMade)
{
#ifndef WENDRA_BUILT_DICTIONARY
    GTEST_SKIP() << "this build makes no dictionary";
#else
    // A random connection name cannot clash with another connection in the process.
    const QString name = QUuid::createUuid().toString();
    qint64 entries = -1, all = -1, english = -1, swedish = -1;
    {
        // The inner scope destroys this handle before removeDatabase() runs; Qt warns about a
        // connection still in use if a handle outlives it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromUtf8(WENDRA_BUILT_DICTIONARY));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        entries = count(db, QStringLiteral("SELECT COUNT(*) FROM full_words"));
        all = count(db, QStringLiteral("SELECT COUNT(*) FROM search_words"));
        english = count(db, QStringLiteral("SELECT COUNT(*) FROM search_words WHERE lang='en'"));
        swedish = count(db, QStringLiteral("SELECT COUNT(*) FROM search_words WHERE lang='sv'"));
    }
    QSqlDatabase::removeDatabase(name);
    // Catches both an empty table and the -1 of a failed query.
    ASSERT_GT(entries, 0);

    // Turns line breaks and runs of white space into single spaces, so the patterns match wherever
    // the text is broken.
    const QString text = shown().simplified();
    const auto entriesMatch
        = QRegularExpression(QStringLiteral("holds ([\\d,]+) full entries")).match(text);
    ASSERT_TRUE(entriesMatch.hasMatch()) << text.toStdString();
    EXPECT_EQ(figure(entriesMatch, 1), entries);
    const auto words = QRegularExpression(
        QStringLiteral("holds ([\\d,]+) words, ([\\d,]+) English and ([\\d,]+) Swedish"))
                           .match(text);
    ASSERT_TRUE(words.hasMatch()) << text.toStdString();
    EXPECT_EQ(figure(words, 1), all);
    EXPECT_EQ(figure(words, 2), english);
    EXPECT_EQ(figure(words, 3), swedish);
#endif
}

} // namespace
