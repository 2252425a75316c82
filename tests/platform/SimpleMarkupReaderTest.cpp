#include "platform/SimpleMarkupReader.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace {

std::unique_ptr<QTextDocument> emptyDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    QFont font;
    font.setPixelSize(16);
    doc->setDefaultFont(font);
    doc->setUndoRedoEnabled(false);
    return doc;
}

std::unique_ptr<QTextDocument> readByHtml(const QString& text)
{
    auto doc = emptyDocument();
    doc->setHtml(
        QStringLiteral("<div style=\"white-space:pre-wrap\">") + text + QStringLiteral("</div>"));
    return doc;
}

// Every block with its formats and every fragment with its character format: what
// the layout and the drawing read.
QStringList structureOf(const QTextDocument& doc)
{
    const auto properties = [](const QTextFormat& format) {
        QStringList named;
        const QMap<int, QVariant> all = format.properties();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            named << QStringLiteral("%1=%2").arg(it.key()).arg(it.value().toString());
        return named.join(QLatin1Char(','));
    };
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        lines << QStringLiteral("block {%1} {%2}")
                     .arg(properties(block.blockFormat()), properties(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            lines << QStringLiteral("  \"%1\" {%2}")
                         .arg(it.fragment().text(), properties(it.fragment().charFormat()));
    }
    return lines;
}

QImage drawn(QTextDocument& doc)
{
    doc.setTextWidth(180);
    QImage image(200, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.documentLayout()->draw(&painter, QAbstractTextDocumentLayout::PaintContext());
    return image;
}

} // namespace

TEST(SimpleMarkupReader, BuildsTheDocumentTheHtmlReaderBuildsAndDrawsItAlike)
{
    const QStringList texts {
        "[sv] <b>hund</b> substantiv, [en] <b>dog</b>, <b>hound</b> (jakt)\n",
        QString::fromUtf8("<i>Uttal</i>: [h\u0275nd]\n<i>B\u00f6jningar</i>: hunden, hundar\n"),
        QString::fromUtf8("<i>Exempel:</i>\n\u25aa a &amp; b - c\n\u25aa x &lt;y&gt; \u25aa\n"),
        "<b><i>both</i></b> and <i>it<b>b</b></i> <b><b>twice</b></b>",
        "  lead and  double  spaces, a long line that wraps within the width drawn",
        "R&amp;B &quot;q&quot; &apos;a&apos;",
        QString::fromUtf8("<b>\U0001F600</b> x"),
        "<b></b>x<i></i>",
        "<b> hu</b>nd",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto direct = emptyDocument();
        ASSERT_TRUE(SimpleMarkupReader::read(text, direct.get()));
        auto html = readByHtml(text);
        EXPECT_EQ(structureOf(*direct), structureOf(*html));
        EXPECT_TRUE(drawn(*direct) == drawn(*html));
    }
}

TEST(SimpleMarkupReader, LeavesAnyOtherTextToTheHtmlReader)
{
    const QStringList texts {
        "\nfirst", // a line feed first
        "a\n\nb", // an empty line
        "a\n<b></b>", // markup after the last line feed
        "a\tb",
        "a\rb",
        QString::fromUtf8("a\u2028b"),
        "<b>a",
        "a</b>",
        "<b>a</i>",
        "<u>a</u>",
        "<b >a</b>",
        "a<br/>b",
        "<b>&nbsp;</b>",
        "&#65;",
        "a > b",
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),
        "<b></b>", // no characters
        "",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto doc = emptyDocument();
        EXPECT_FALSE(SimpleMarkupReader::read(text, doc.get()));
        EXPECT_TRUE(doc->isEmpty());
        EXPECT_EQ(doc->blockCount(), 1);
    }
}
