#include "data/DataFormatter.h"

#include <gtest/gtest.h>

namespace {

RecordPtr word(const QString& value)
{
    return makeRecord({ { "id", 7 }, { "word_ids", "1,2" }, { "value", value }, { "lang", "sv" } });
}

QString valueOf(const RecordPtr& record)
{
    return record->value("value").toString();
}

// The search page's steps around handing rows to the list: returns what the list is
// given to show, and leaves the records as they are afterwards.
QString prepareAndRestore(const RecordPtr& record, const std::optional<QString>& typed,
    DataFormatter::ValueKind kind = DataFormatter::ValueKind::PlainText)
{
    const RecordList records { record };
    DataFormatter::cacheValue(records);
    DataFormatter::cropText(records, 27);
    DataFormatter::selectPrefix(records, typed, kind);
    const QString shown = valueOf(record);
    DataFormatter::deselectPrefix(records);
    DataFormatter::restoreCacheValue(records);
    return shown;
}

} // namespace

TEST(DataFormatter, RemoveWhitespaceKeepsTheFirstCharacterOfEveryRun)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        { "a  b", "a b" },
        { " hund", " hund" },
        { "hund ", "hund " },
        { "a \t\n b", "a b" },
        { "\t  x", "\tx" },
        { "a\n\nb  c", "a\nb c" },
        { "\"50%_\"  off", "\"50%_\" off" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFormatter::removeWhitespace(c.in), c.out) << c.in.toStdString();
}

TEST(DataFormatter, CropCutsLongHeadwordsTo27CharactersAndDots)
{
    const QString forty = QString("abcdefghij").repeated(4);
    const RecordList records { word(forty), word(forty.left(27)), word(forty.left(28)) };
    DataFormatter::cropText(records, 27);
    EXPECT_EQ(valueOf(records[0]), forty.left(27) + "...");
    EXPECT_EQ(valueOf(records[0]).size(), 30);
    EXPECT_EQ(valueOf(records[1]), forty.left(27));
    EXPECT_EQ(valueOf(records[2]), forty.left(27) + "...");
}

TEST(DataFormatter, CropCountsCharactersAsTheUserSeesThem)
{
    struct Case {
        QString value;
        QString shown;
    };
    const QString a26 = QString("abcdefghijklmnopqrstuvwxyz");
    const QString smile = QString::fromUtf8("\U0001F600"); // two UTF-16 units
    const QString flag = QString::fromUtf8("\U0001F1F8\U0001F1EA"); // two code points
    const QString eAcute = QString::fromUtf8("e\u0301"); // letter and combining accent
    const Case cases[] = {
        // The 27th character is whole, never half an emoji.
        { a26 + smile + "xyz", a26 + smile + "..." },
        { a26 + flag + "xyz", a26 + flag + "..." },
        { a26 + eAcute + "xyz", a26 + eAcute + "..." },
        // 27 characters in more than 27 units stay uncropped.
        { smile.repeated(27), smile.repeated(27) },
        { smile.repeated(28), smile.repeated(27) + "..." },
    };
    for (const Case& c : cases) {
        const RecordList records { word(c.value) };
        DataFormatter::cropText(records, 27);
        EXPECT_EQ(valueOf(records[0]), c.shown) << c.value.toStdString();
    }
}

TEST(DataFormatter, TypedPrefixIsBoldBehindASpaceAndTheRecordComesBackWhole)
{
    const RecordPtr hund = word("hund");
    EXPECT_EQ(prepareAndRestore(hund, QString("hu")), "<b> hu</b>nd");
    EXPECT_EQ(valueOf(hund), "hund");
    EXPECT_EQ(hund->value("cached_value").toString(), "hund");
    EXPECT_EQ(hund->value("id").toInt(), 7);
    EXPECT_EQ(hund->value("word_ids").toString(), "1,2");
}

TEST(DataFormatter, BoldRunCountsCharactersOfTheCroppedText)
{
    struct Case {
        QString value;
        QString typed;
        QString shown;
    };
    const QString forty = QString("abcdefghij").repeated(4);
    const Case cases[] = {
        // 29 typed characters cover 29 of the 30 shown, dots included.
        { forty, forty.left(29), "<b> " + forty.left(27) + "..</b>." },
        // Runs of white space count once.
        { "a b c", "a  b", "<b> a b</b> c" },
        // Letters are not compared.
        { "hund", "xy", "<b> hu</b>nd" },
        // Typed text longer than the headword marks it all.
        { "hu", "hund", "<b> hu</b>" },
        { "hund", "", "<b> </b>hund" },
    };
    for (const Case& c : cases) {
        const RecordPtr record = word(c.value);
        EXPECT_EQ(prepareAndRestore(record, c.typed), c.shown) << c.value.toStdString();
        EXPECT_EQ(valueOf(record), c.value);
    }
}

TEST(DataFormatter, MarkupCharactersOfAHeadwordShowAsThemselves)
{
    const RecordPtr rb = word("R&B <3");
    EXPECT_EQ(prepareAndRestore(rb, QString("R&")), "<b> R&amp;</b>B &lt;3");
    EXPECT_EQ(valueOf(rb), "R&B <3");
    EXPECT_EQ(rb->value("cached_value").toString(), "R&B <3");

    // A headword that itself reads like the bold tags loses nothing to deselectPrefix.
    const RecordPtr tags = word("<b>x</b>");
    EXPECT_EQ(prepareAndRestore(tags, QString("<")), "<b> &lt;</b>b&gt;x&lt;/b&gt;");
    EXPECT_EQ(valueOf(tags), "<b>x</b>");
}

TEST(DataFormatter, BoldRunNeverSplitsACharacter)
{
    const QString smile = QString::fromUtf8("\U0001F600");
    const QString eAcute = QString::fromUtf8("e\u0301");
    const RecordPtr emoji = word(smile + "x");
    EXPECT_EQ(prepareAndRestore(emoji, QString("a")), "<b> " + smile + "</b>x");
    // A typed emoji counts as one character too.
    const RecordPtr cafe = word("caf" + eAcute + "s");
    EXPECT_EQ(prepareAndRestore(cafe, "ca" + smile + eAcute), "<b> caf" + eAcute + "</b>s");
    EXPECT_EQ(valueOf(cafe), "caf" + eAcute + "s");
}

TEST(DataFormatter, CharactersMarkupCannotHoldAreLeftOutOfTheRow)
{
    struct Case {
        QString value;
        QString shown;
    };
    const Case cases[] = {
        { QString("hu") + QChar(0x01) + "nd", "<b> hu</b>nd" },
        { QString("h") + QChar(0x1F) + QChar(0x0B) + "und", "<b> hu</b>nd" },
        { QString("hund") + QChar(0xFFFF), "<b> hu</b>nd" },
        { QString("hu") + QChar(0xD800) + "nd", "<b> hu</b>nd" }, // a lone surrogate
        // Tab and line feed are text to markup, and stay.
        { "hu\tnd", "<b> hu</b>\tnd" },
    };
    for (const Case& c : cases) {
        const RecordPtr record = word(c.value);
        EXPECT_EQ(prepareAndRestore(record, QString("hu")), c.shown) << c.value.toStdString();
        EXPECT_EQ(valueOf(record), c.value);
    }
}

TEST(DataFormatter, MarkupValuesAreInsertedAsTheyAre)
{
    const RecordPtr placeholder = makeRecord({ { "value", "<b>a</b> " }, { "lang", " " } });
    EXPECT_EQ(prepareAndRestore(placeholder, QString(""), DataFormatter::ValueKind::Markup),
        "<b> </b><b>a</b> ");
    EXPECT_EQ(valueOf(placeholder), "<b>a</b> ");
}

TEST(DataFormatter, WithoutTypedTextRecordsStayUnmarked)
{
    const RecordPtr hund = word("hund");
    EXPECT_EQ(prepareAndRestore(hund, std::nullopt), "hund");
    EXPECT_EQ(valueOf(hund), "hund");
}

TEST(DataFormatter, EmptyHeadwordKeepsTheSpaceOfItsBoldRun)
{
    const RecordPtr empty = word("");
    const RecordPtr missing = makeRecord({ { "id", 3 } });
    EXPECT_EQ(prepareAndRestore(empty, QString("hu")), "<b> </b>");
    EXPECT_EQ(valueOf(empty), " ");
    EXPECT_EQ(prepareAndRestore(missing, QString("")), "<b> </b>");
    EXPECT_EQ(valueOf(missing), " ");
    EXPECT_EQ(missing->value("cached_value").toString(), "");
}

TEST(DataFormatter, DeselectRemovesOnlyTheFirstBoldTags)
{
    const RecordList records { word("<b> hu</b>nd <b>x</b>"), word("plain") };
    DataFormatter::deselectPrefix(records);
    EXPECT_EQ(valueOf(records[0]), " hund <b>x</b>");
    EXPECT_EQ(valueOf(records[1]), "plain");
}

TEST(DataFormatter, RestoreLeavesRecordsWithoutACachedValueAlone)
{
    const RecordPtr cached = word("shown");
    cached->insert("cached_value", "stored");
    const RecordPtr emptyCache = word("shown");
    emptyCache->insert("cached_value", "");
    const RecordPtr noCache = word("shown");
    DataFormatter::restoreCacheValue({ cached, emptyCache, noCache });
    EXPECT_EQ(valueOf(cached), "stored");
    EXPECT_EQ(valueOf(emptyCache), "shown");
    EXPECT_EQ(valueOf(noCache), "shown");
}
