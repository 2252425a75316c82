#include "AboutTextTemplate.h"

#include <gtest/gtest.h>

namespace {

using abouttext::AboutTextTemplate;
using abouttext::DictionaryFigures;

const DictionaryFigures figures { 12116, 52256, 24969, 27287 };

TEST(AboutTextTemplateTest, EveryMarkerTakesItsFigureAndTheVersionPlaceholderStays)
{
    QString error;
    const auto text = AboutTextTemplate::fill(
        QStringLiteral("<p>v{0}: @ENTRIES@ entries</p><p>@SEARCH_WORDS@ words, @ENGLISH_WORDS@ "
                       "English and @SWEDISH_WORDS@ Swedish; @ENTRIES@ again, 100% sure</p>"),
        figures, &error);
    ASSERT_TRUE(text) << error.toStdString();
    EXPECT_EQ(*text,
        QStringLiteral("<p>v{0}: 12,116 entries</p><p>52,256 words, 24,969 English and 27,287 "
                       "Swedish; 12,116 again, 100% sure</p>"));
}

TEST(AboutTextTemplateTest, SmallFiguresHaveNoSeparatorAndTextWithoutMarkersIsUnchanged)
{
    QString error;
    EXPECT_EQ(AboutTextTemplate::fill(QStringLiteral("@ENTRIES@"), { 7, 0, 0, 0 }, &error),
        QStringLiteral("7"));
    EXPECT_EQ(AboutTextTemplate::fill(QStringLiteral("a@b.se {0}"), figures, &error),
        QStringLiteral("a@b.se {0}"));
}

TEST(AboutTextTemplateTest, AMarkerOfAnotherNameIsRefusedByName)
{
    QString error;
    EXPECT_FALSE(AboutTextTemplate::fill(QStringLiteral("@ENTRIES@ @ENTRY@"), figures, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("@ENTRY@"))) << error.toStdString();
}

TEST(AboutTextTemplateTest, WithoutADictionaryTheParagraphsOfFiguresGoWithTheirBreaks)
{
    const QString text = QStringLiteral(
        "<body>\n<p>Name (v{0})</p>\n<br/>\n<p>It holds @ENTRIES@ entries.</p>\n<br/>\n"
        "<p>And @SEARCH_WORDS@\nwords.</p>\n<br />\n<p>Contact</p>\n</body>");
    EXPECT_EQ(AboutTextTemplate::withoutFigures(text),
        QStringLiteral("<body>\n<p>Name (v{0})</p>\n<br />\n<p>Contact</p>\n</body>"));
}

} // namespace
