/*
 * Checks SearchRowText::of, which turns a search record into the rich text of its list row,
 * against literal expected strings. Small builders make the records: row() gives the base fields,
 * and part() and suggestion() add the SearchFallback marker fields to it. For a record without a
 * KIND field, the expected text is also compared with what three DataFormatter steps leave in the
 * record, so the two ways to the text have to stay equal.
 */
#include "view/pages/SearchRowText.h"

#include "data/SearchFallback.h"
#include "view/pages/WordListPage.h"

#include <gtest/gtest.h>

namespace {

using Kind = DataFormatter::ValueKind;

Record row(const QString& value)
{
    return { { "id", 7 }, { "word_ids", "1,2" }, { "value", value }, { "lang", "sv" } };
}

Record part(const QStringList& parts, int index)
{
    // QStringList::value gives an empty string for an index past the end, so the case with index 2
    // of two parts can be built at all.
    Record record = row(parts.value(index));
    record.insert(SearchFallback::KIND, SearchFallback::KIND_PART);
    record.insert(SearchFallback::PARTS, parts);
    record.insert(SearchFallback::PART_INDEX, index);
    return record;
}

Record suggestion(const QString& value)
{
    Record record = row(value);
    record.insert(SearchFallback::KIND, SearchFallback::KIND_SUGGESTION);
    return record;
}

// What the search page's named steps leave in `value` of a copy while the list reads it.
QString byTheNamedSteps(const Record& record, const QString& typed, Kind kind)
{
    const RecordList records { makeRecord(record) };
    // Cropping comes before marking, so the tags do not count towards the length and the mark can
    // reach into the dots of a cut text.
    DataFormatter::cacheValue(records);
    DataFormatter::cropText(records, WordListPage::MAX_CHAR);
    DataFormatter::selectPrefix(records, typed, kind);
    return records.first()->value("value").toString();
}

} // namespace

TEST(SearchRowText, ShowsEachKindOfRowAsTheSearchPageMarksIt)
{
    struct Case {
        const char* what;
        Record record;
        QString typed;
        QString shown;
        // Last and with a default, so a table row can leave it out. The placeholder row passes
        // Markup, and its tags come through unescaped.
        Kind kind = Kind::PlainText;
    };
    // Longer than the cut: 27 characters stay and three dots follow. With 29 characters typed, the
    // mark covers the 27 and two dots, and the third dot falls outside the tag.
    const QString forty = QString("abcdefghij").repeated(4);
    const QString smile = QString::fromUtf8("\U0001F600");
    // A letter plus a combining accent, two UTF-16 units that make one character. Typing "ca", the
    // emoji and "e" is four characters, so the mark runs through "caf" and the whole accented
    // letter.
    const QString eAcute = QString::fromUtf8("e\u0301");
    const Case cases[] = {
        { "plain row", row("hund"), "hu", "<b> hu</b>nd" },
        { "nothing typed yet", row("hund"), "", "<b> </b>hund" },
        { "letters are not compared", row("hund"), "xy", "<b> hu</b>nd" },
        { "a white-space run counts once", row("a b c"), "a  b", "<b> a b</b> c" },
        { "typed past the headword", row("hu"), "hund", "<b> hu</b>" },
        { "cut at 27, dots marked too", row(forty), forty.left(29),
            "<b> " + forty.left(27) + "..</b>." },
        { "27 characters stay whole", row(forty.left(27)), "a", "<b> a</b>" + forty.mid(1, 26) },
        { "markup characters escaped", row("R&B <3"), "R&", "<b> R&amp;</b>B &lt;3" },
        { "a headword like the tags", row("<b>x</b>"), "<", "<b> &lt;</b>b&gt;x&lt;/b&gt;" },
        { "control characters left out", row(QString("hu") + QChar(0x01) + "nd"), "hu",
            "<b> hu</b>nd" },
        { "Swedish letters", row("själv"), "sja", "<b> sjä</b>lv" },
        { "an accent stays with its letter", row("caf" + eAcute + "s"), "ca" + smile + "e",
            "<b> caf" + eAcute + "</b>s" },
        { "an emoji is one character of the cut", row(QString("x").repeated(26) + smile + "yz"), "",
            "<b> </b>" + QString("x").repeated(26) + smile + "..." },
        { "empty headword", row(""), "hu", "<b> </b>" },
        { "no value at all", Record { { "id", 3 } }, "hu", "<b> </b>" },
        { "placeholder markup as it is", Record { { "value", "<b>a</b> " }, { "lang", " " } }, "",
            "<b> </b><b>a</b> ", Kind::Markup },
        { "first part of a split", part({ "sjukhus", "besök" }, 0), "sjukhusbesök",
            "<b>sjukhus</b> + besök" },
        { "last part of a split", part({ "sjukhus", "besök" }, 1), "sjukhusbesök",
            "sjukhus + <b>besök</b>" },
        { "parts escaped", part({ "R&B", "<3" }, 1), "", "R&amp;B + <b>&lt;3</b>" },
        { "a part index out of range marks none", part({ "hund", "hus" }, 2), "", "hund + hus" },
        { "suggestion", suggestion("tillverka"), "tilverka", "<i>did you mean</i> tillverka" },
        { "suggestions escaped, never cut", suggestion("R&B " + forty), "R",
            "<i>did you mean</i> R&amp;B " + forty },
    };
    for (const Case& c : cases) {
        // The literal pins the text itself; the comparison below pins only that both ways agree.
        EXPECT_EQ(SearchRowText::of(c.record, c.typed, c.kind), c.shown) << c.what;
        // Where the page's named steps apply, the one text is theirs.
        if (!c.record.contains(SearchFallback::KIND))
            EXPECT_EQ(c.shown, byTheNamedSteps(c.record, c.typed, c.kind)) << c.what;
    }
}
