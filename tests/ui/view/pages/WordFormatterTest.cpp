/*
 * Checks how WordFormatter turns a dictionary entry held as JSON into text: format gives the whole
 * entry with tags, formatSimple the same entry without them, and getTranslation the translations
 * alone in either form. Fixtures are parsed from JSON or built as objects and compared with
 * literal strings. The two forms are also held against each other: withoutTags strips the tags of
 * ordinary entries, while shown reads rich text back through an XML reader when the entry itself
 * holds markup characters.
 */
#include "view/pages/WordFormatter.h"

#include "platform/RowLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// A broken fixture is recorded as a failure but does not stop the test, which goes on with an
// empty object. Valid JSON whose top level is an array counts as broken too.
QJsonObject parse(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        ADD_FAILURE() << "bad fixture: " << json;
    return document.object();
}

// What the text field shows of a rich text: its character data with the entities
// resolved, and which elements it holds; `wellFormed` false when it is no markup.
struct Shown {
    bool wellFormed = false;
    QString text;
    QSet<QString> elements;
};

Shown shown(const QString& rich)
{
    Shown result;
    // XML needs a single root element, while the rich text is a run of bare text and several
    // elements, so it is wrapped in one.
    QXmlStreamReader xml(QLatin1String("<r>") + rich + QLatin1String("</r>"));
    // atEnd() also turns true after an error, so the loop ends on malformed markup as well, and
    // hasError() below tells the two endings apart.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            result.elements << xml.name().toString();
        else if (token == QXmlStreamReader::Characters)
            result.text += xml.text();
    }
    // The wrapper is not part of the text under test.
    result.elements.remove(QStringLiteral("r"));
    result.wellFormed = !xml.hasError();
    return result;
}

// The plain text of an ordinary entry is its rich text with the tags taken out.
QString withoutTags(QString rich)
{
    // Matches lower-case tags without attributes, such as <b> and </i>. Entities are left as they
    // are, so this fits only entries without characters that need escaping.
    static const QRegularExpression TAG(QStringLiteral("</*[a-z]+>"));
    return rich.remove(TAG);
}

// The head line of an entry with neither word class nor translation. The separators are printed
// all the same, which leaves a space before the comma and another before the line feed.
const QString HUND_HEAD = QStringLiteral("[sv] <b>hund</b> , [en] \n");

} // namespace

TEST(WordFormatter, WorkedExampleLineByLine)
{
    const QJsonObject entry = parse(R"({
        "word": {"lang": "sv", "value": "hund", "class": "nn", "phonetic": "hun:d"},
        "translation": [{"value": "dog"}, {"value": "hound", "comment": "jakt"}],
        "inflection": [{"value": "hunden"}, {"value": "hundar"}],
        "example": [{"value": "en stor hund", "translation": "a big dog"}]})");
    struct Line {
        QString plain, rich;
    };
    const Line lines[] = {
        { "[sv] hund nn, [en] dog, hound (jakt)",
            "[sv] <b>hund</b> nn, [en] <b>dog</b>, <b>hound</b> (jakt)" },
        { "Uttal: [hun:d]", "<i>Uttal</i>: [hun:d]" },
        { "B\u00F6jningar: hunden, hundar", "<i>B\u00F6jningar</i>: hunden, hundar" },
        { "Exempel:", "<i>Exempel:</i>" },
        { "\u25AA en stor hund (a big dog)", "\u25AA en stor hund (a big dog)" },
    };
    // The text ends with a line feed, so split() yields an empty last piece: five lines give six
    // pieces.
    const QStringList plain = WordFormatter::formatSimple(entry).split('\n');
    const QStringList rich = WordFormatter::format(entry).split('\n');
    // Fatal on a wrong count, because the loop and the checks after it index up to 5.
    ASSERT_EQ(plain.size(), 6);
    ASSERT_EQ(rich.size(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(plain[i], lines[i].plain) << "line " << i + 1;
        EXPECT_EQ(rich[i], lines[i].rich) << "line " << i + 1;
    }
    EXPECT_EQ(plain[5], "") << "every line ends with a line feed";
    EXPECT_EQ(rich[5], "");
    // The same text as the head line has after "[en] ". Without the second argument the rich form
    // is returned.
    EXPECT_EQ(WordFormatter::getTranslation(entry, false), "dog, hound (jakt)");
    EXPECT_EQ(WordFormatter::getTranslation(entry), "<b>dog</b>, <b>hound</b> (jakt)");
}

TEST(WordFormatter, EachSectionHasItsHeadingAndForm)
{
    struct Case {
        const char* key;
        QString section;
    };
    // The two layouts of a section. In the first, the colon stands outside the italics, the
    // elements follow on the heading's line and the comment is in parentheses. In the second, the
    // colon is inside the italics, each element gets a line with a bullet, and the comment follows
    // a dash.
    const QString single = "</i>: v, i (c) (t)\n";
    const QString multi = ":</i>\n\u25AA v, i - c (t)\n";
    const Case cases[] = {
        { "inflection", "<i>B\u00F6jningar" + single },
        { "synonym", "<i>Synonymer" + single },
        { "explanation", "<i>F\u00F6rklaring" + single },
        { "example", "<i>Exempel" + multi },
        { "derivation", "<i>Avledningar" + multi },
        { "idiom", "<i>Idiom" + multi },
        { "compound", "<i>Sammans\u00E4ttningar" + multi },
        { "related", "<i>Relaterade ord" + multi },
    };
    // Sets every field an element can print, plus an unknown one that must not show up in the
    // text.
    const QJsonObject element = parse(R"({"value": "v", "inflection": "i", "comment": "c",
                                          "translation": "t", "unknown": "x"})");
    for (const Case& c : cases) {
        QJsonObject entry = parse(R"({"word": {"lang": "sv", "value": "hund"}})");
        // With one section in the entry, the rest of the output is the bare head line, so the
        // comparison shows that nothing else was added.
        entry.insert(QLatin1String(c.key), QJsonArray { element });
        const QString rich = WordFormatter::format(entry);
        EXPECT_EQ(rich, HUND_HEAD + c.section) << c.key;
        EXPECT_EQ(WordFormatter::formatSimple(entry), withoutTags(rich)) << c.key;
    }

    QJsonObject translated = parse(R"({"word": {"lang": "sv", "value": "hund"}})");
    translated.insert("translation", QJsonArray { element });
    // Translations use the parenthesised form but have no heading, and only their value is bold.
    EXPECT_EQ(WordFormatter::format(translated), "[sv] <b>hund</b> , [en] <b>v</b>, i (c) (t)\n");
    EXPECT_EQ(WordFormatter::getTranslation(translated, false), "v, i (c) (t)");
}

TEST(WordFormatter, ElementsOfASectionShareItsLineOrTakeOneEach)
{
    const QJsonObject entry = parse(R"({"word": {"lang": "sv", "value": "hund"},
        "synonym": [{"value": "a"}, {"value": "b"}, {"value": "c", "comment": "x"}],
        "idiom": [{"value": "a"}, {"value": "b"}, {"value": "c", "comment": "x"}]})");
    // The same three elements in both layouts: "c" with the comment "x" becomes "c (x)" on a
    // shared line and "c - x" on a line of its own.
    EXPECT_EQ(WordFormatter::formatSimple(entry),
        "[sv] hund , [en] \n"
        "Synonymer: a, b, c (x)\n"
        "Idiom:\n"
        "\u25AA a\n"
        "\u25AA b\n"
        "\u25AA c - x\n");
}

TEST(WordFormatter, AFullEntryKeepsTheSectionOrder)
{
    // The keys are written in the reverse of the printed order, and QJsonObject keeps them sorted
    // by name, which is not the printed order either. The order of the lines therefore has to come
    // from the formatter.
    const QJsonObject entry = parse(R"({
        "related": [{"value": "r"}], "compound": [{"value": "co"}], "idiom": [{"value": "id"}],
        "derivation": [{"value": "de"}], "example": [{"value": "ex"}],
        "explanation": [{"value": "xp"}], "synonym": [{"value": "sy"}],
        "inflection": [{"value": "in"}], "translation": [{"value": "tr"}],
        "word": {"lang": "en", "value": "run", "class": "vb", "phonetic": "r\u028Cn",
                 "definition": "move fast", "def_translation": "springa"}})");
    // Phonetic and definition both belong to the word object but are printed apart: one right
    // after the head line, the other between synonyms and explanation.
    EXPECT_EQ(WordFormatter::formatSimple(entry),
        "[en] run vb, [sv] tr\n"
        "Uttal: [r\u028Cn]\n"
        "B\u00F6jningar: in\n"
        "Synonymer: sy\n"
        "Definition: move fast (springa)\n"
        "F\u00F6rklaring: xp\n"
        "Exempel:\n\u25AA ex\n"
        "Avledningar:\n\u25AA de\n"
        "Idiom:\n\u25AA id\n"
        "Sammans\u00E4ttningar:\n\u25AA co\n"
        "Relaterade ord:\n\u25AA r\n");
    const QString rich = WordFormatter::format(entry);
    // The definition is laid out like the one-line sections, with the colon outside the italics.
    EXPECT_TRUE(rich.contains("<i>Definition</i>: move fast (springa)\n"));
    EXPECT_EQ(WordFormatter::formatSimple(entry), withoutTags(rich));
}

TEST(WordFormatter, EmptyAndAbsentFieldsLeaveTheirLineOut)
{
    // A value of the wrong type counts as absent: the number 7 as phonetic, a string or an object
    // where an array belongs. A def_translation without a definition prints nothing, since it only
    // follows one in parentheses.
    const char* const headLineAlone[] = {
        R"({"word": {"lang": "sv", "value": "hund"}})",
        R"({"word": {"lang": "sv", "value": "hund", "phonetic": ""}})",
        R"({"word": {"lang": "sv", "value": "hund", "phonetic": null}})",
        R"({"word": {"lang": "sv", "value": "hund", "phonetic": 7}})",
        R"({"word": {"lang": "sv", "value": "hund", "definition": ""}})",
        R"({"word": {"lang": "sv", "value": "hund", "def_translation": "d"}})",
        R"({"word": {"lang": "sv", "value": "hund"}, "translation": []})",
        R"({"word": {"lang": "sv", "value": "hund"}, "translation": null})",
        R"({"word": {"lang": "sv", "value": "hund"}, "inflection": [], "synonym": null,
            "explanation": [], "example": [], "derivation": "x", "idiom": [],
            "compound": [], "related": {}})",
    };
    for (const char* json : headLineAlone) {
        const QJsonObject entry = parse(json);
        EXPECT_EQ(WordFormatter::format(entry), HUND_HEAD) << json;
        EXPECT_EQ(WordFormatter::formatSimple(entry), "[sv] hund , [en] \n") << json;
        EXPECT_EQ(WordFormatter::getTranslation(entry), "") << json;
    }

    // Of an element, only the value is always printed.
    const QJsonObject bare = parse(R"({"word": {"lang": "sv", "value": "hund"},
        "translation": [{"value": "dog", "inflection": "", "comment": null, "translation": ""}],
        "example": [{"value": "", "comment": ""}, {"value": "b", "translation": null}]})");
    // An element with an empty value still takes its line, so the first example leaves a bullet
    // and a space. Its empty or null fields leave no parentheses or dash behind.
    EXPECT_EQ(
        WordFormatter::formatSimple(bare), "[sv] hund , [en] dog\nExempel:\n\u25AA \n\u25AA b\n");
}

TEST(WordFormatter, WordClassIsShownAsStoredExceptUndefined)
{
    struct Case {
        const char* word;
        QString headLine;
    };
    // The comparison is case-sensitive: "undefined" is dropped like a null, empty or absent class,
    // while "Undefined" is printed. A dropped class leaves its space before the comma.
    const Case cases[] = {
        { R"({"lang": "sv", "value": "hund", "class": "nn"})", "[sv] <b>hund</b> nn, [en] \n" },
        { R"({"lang": "sv", "value": "hund", "class": "Undefined"})",
            "[sv] <b>hund</b> Undefined, [en] \n" },
        { R"({"lang": "sv", "value": "hund", "class": "undefined"})", HUND_HEAD },
        { R"({"lang": "sv", "value": "hund", "class": null})", HUND_HEAD },
        { R"({"lang": "sv", "value": "hund", "class": ""})", HUND_HEAD },
        { R"({"lang": "sv", "value": "hund"})", HUND_HEAD },
    };
    for (const Case& c : cases) {
        QJsonObject entry;
        entry.insert("word", parse(c.word));
        EXPECT_EQ(WordFormatter::format(entry), c.headLine) << c.word;
    }
}

TEST(WordFormatter, OtherLanguageIsEnglishOnlyForSwedish)
{
    struct Case {
        const char* word;
        QString headLine;
    };
    // The second language is "en" when the first is exactly "sv", and "sv" in all other cases,
    // including "SV", an empty string and a missing field. The first is printed as stored, so "SV"
    // gives "[SV] w , [sv]".
    const Case cases[] = {
        { R"({"lang": "sv", "value": "w"})", "[sv] w , [en] \n" },
        { R"({"lang": "en", "value": "w"})", "[en] w , [sv] \n" },
        { R"({"lang": "de", "value": "w"})", "[de] w , [sv] \n" },
        { R"({"lang": "SV", "value": "w"})", "[SV] w , [sv] \n" },
        { R"({"lang": "", "value": "w"})", "[] w , [sv] \n" },
        { R"({"value": "w"})", "[] w , [sv] \n" },
    };
    for (const Case& c : cases) {
        QJsonObject entry;
        entry.insert("word", parse(c.word));
        EXPECT_EQ(WordFormatter::formatSimple(entry), c.headLine) << c.word;
    }
}

TEST(WordFormatter, EntryTextsShowAndCopyAsThemselves)
{
    // Texts that look like tags, entities or placeholders. "&amp;" must not pass for an ampersand
    // already escaped, "{1}" must not be filled in, and "]]>" may not stand unescaped in XML
    // character data.
    const QString texts[] = { "R&D", "<br>", "a < b", "<b>x</b>", "1 > 0 & 2 >= 1", "&amp;", "{1}",
        "\"q\" 'a'", "]]>" };
    for (const QString& t : texts) {
        // One text fills all the printed fields, so a field that misses its escaping shows up
        // whichever it is.
        const QJsonObject word { { "lang", "sv" }, { "value", t }, { "class", t },
            { "phonetic", t }, { "definition", t }, { "def_translation", t } };
        const QJsonObject element { { "value", t }, { "inflection", t }, { "comment", t },
            { "translation", t } };
        const QJsonObject entry { { "word", word }, { "translation", QJsonArray { element } },
            { "synonym", QJsonArray { element } }, { "related", QJsonArray { element } } };

        const QString plain = WordFormatter::formatSimple(entry);
        // Each @ in the pattern stands for the text under test. The plain form carries it
        // unescaped.
        EXPECT_EQ(plain,
            QString("[sv] @ @, [en] @, @ (@) (@)\n"
                    "Uttal: [@]\n"
                    "Synonymer: @, @ (@) (@)\n"
                    "Definition: @ (@)\n"
                    "Relaterade ord:\n\u25AA @, @ - @ (@)\n")
                .replace('@', t))
            << t.toStdString();
        EXPECT_EQ(
            WordFormatter::getTranslation(entry, false), QString("@, @ (@) (@)").replace('@', t))
            << t.toStdString();

        for (const QString& rich :
            { WordFormatter::format(entry), WordFormatter::getTranslation(entry) }) {
            // Not const, because subtract() below removes the allowed names from the set in place.
            Shown page = shown(rich);
            EXPECT_TRUE(page.wellFormed) << rich.toStdString();
            EXPECT_TRUE(RowLayout::isRichMarkup(rich)) << rich.toStdString();
            // An entry text such as "<br>" would leave a foreign element here if it were not
            // escaped.
            EXPECT_TRUE(page.elements.subtract({ "b", "i" }).isEmpty()) << rich.toStdString();
        }
        // Catches what the element check cannot: an unescaped "<b>x</b>" would add only the
        // allowed b, but its tags would be missing from the text read back.
        EXPECT_EQ(shown(WordFormatter::format(entry)).text, plain) << t.toStdString();
    }
    const QJsonObject rd { { "word", QJsonObject { { "lang", "sv" }, { "value", "R&D" } } } };
    // Pins the escaped spelling itself, since shown() resolves the entities before comparing.
    EXPECT_EQ(WordFormatter::format(rd), "[sv] <b>R&amp;D</b> , [en] \n");
}

TEST(WordFormatter, CharactersMarkupCannotHoldAreLeftOutOfTheRichTextOnly)
{
    struct Case {
        QString value, shownValue;
    };
    // XML 1.0 allows no control characters below U+0020 except tab, line feed and carriage return,
    // nor U+FFFE, U+FFFF or a surrogate without its partner. In the fourth case the "t" keeps the
    // two halves apart, so both go; the dog is a proper pair and stays.
    const Case cases[] = {
        { QString("a") + QChar(0x01) + "b", "ab" },
        { QString("a") + QChar(0x1F) + QChar(0x00) + "b", "ab" },
        { QString("x") + QChar(0xFFFF) + QChar(0xFFFE) + "y", "xy" },
        { QString("s") + QChar(0xD800) + "t" + QChar(0xDC00), "st" },
        { "tab\tcr\rok", "tab\tcr\rok" },
        { "dog \U0001F415", "dog \U0001F415" },
    };
    for (const Case& c : cases) {
        const QJsonObject entry { { "word", QJsonObject { { "lang", "sv" }, { "value", "hund" } } },
            { "example", QJsonArray { QJsonObject { { "value", c.value } } } } };
        const QString rich = WordFormatter::format(entry);
        EXPECT_TRUE(RowLayout::isRichMarkup(rich)) << c.shownValue.toStdString();
        // Compared as a string and not through shown(), because an XML reader hands a carriage
        // return back as a line feed.
        EXPECT_EQ(rich, HUND_HEAD + "<i>Exempel:</i>\n\u25AA " + c.shownValue + "\n");
        // The plain form keeps the dropped characters, so for these entries it is no longer the
        // rich text without its tags.
        EXPECT_EQ(WordFormatter::formatSimple(entry),
            "[sv] hund , [en] \nExempel:\n\u25AA " + c.value + "\n");
    }
}
