/*
 * Builds About pages over small markup files and checks the resulting text document, its layout,
 * its clipping and what a tap on a link opens. A test writes its markup to a temporary file, hands
 * the path to a new page on the stage, and then reads the page's text field or taps a point worked
 * out from the text layout. The fake device behind the stage records the opened addresses, and the
 * controller counts back clicks, so a tap can be followed to where it ended.
 */
#include "view/pages/AboutPage.h"

#include "ui/support/UiStage.h"
#include "view/pages/BackController.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Counts back clicks, which lets a test show that a tap on a link did not end up at the back
// button.
struct CountingController : BackController {
    int backs = 0;
    void onBackButtonClick() override { ++backs; }
};

QString writeText(const QTemporaryDir& dir, const QString& markup)
{
    // Numbers the files across calls, giving about1.html, about2.html and so on, so a second page
    // in one process does not overwrite the text of the first.
    static int files = 0;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("about%1.html").arg(++files));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The bytes reach the disk at the latest when the local QFile is destroyed on return, before
    // the caller's page opens the path.
    file.write(markup.toUtf8());
    return path;
}

// Pages over About texts of the tests' own, written as UTF-8 files.
class AboutPageTest : public ::testing::Test {
protected:
    AboutPage* pageOver(const QString& markup)
    {
        return ui.add(new AboutPage(
            480, &controller, ui.clock(), ui.device.urlOpener(), writeText(dir, markup)));
    }

    // The stage point in the middle of the first line of the link to `href`.
    static QPointF linkPoint(const AboutPage* page, const QString& href)
    {
        QTextDocument* document = page->textField()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.charFormat().anchorHref() != href)
                    continue;
                // A fragment's position counts from the start of the document, while the block's
                // layout counts from the start of the block. A link at 30 in a block that begins
                // at 24 starts at 6 in the layout.
                const int start = fragment.position() - block.position();
                const QTextLine line = block.layout()->lineForTextPosition(start);
                const qreal x0 = line.cursorToX(start);
                // Aims between the link's start and two characters on. The qMin keeps the second
                // position on the same line when the link begins at the line's last character.
                const qreal x1
                    = line.cursorToX(qMin(start + 2, line.textStart() + line.textLength()));
                const QPointF inBlock((x0 + x1) / 2, line.y() + line.height() / 2);
                // The point goes from line to block to document coordinates by adding the layout's
                // position, and mapToScene() then takes it from the text item to the stage.
                return page->textField()->mapToScene(block.layout()->position() + inBlock);
            }
        }
        // This marks the test as failed but does not stop it, so a point must still be returned.
        ADD_FAILURE() << "no link to " << href.toStdString();
        return {};
    }

    UiStage ui; // 160 dpi: bar height 64, inset 16, body 15 px, title 21 px
    CountingController controller;
    QTemporaryDir dir;
};

TEST_F(AboutPageTest, TheVersionTakesEveryPlaceholderZero)
{
    const QString version = ui.config.version();
    // With an empty version the checks below could not tell a filled placeholder from one that was
    // merely removed.
    ASSERT_FALSE(version.isEmpty());
    AboutPage* page
        = pageOver(QStringLiteral("<body><p><span class=\"title\">Brimsel Wendra (v{0})</span></p>"
                                  "<p>{0}, {0} and{0}</p><p>{1} stays</p></body>"));
    const QString shown = page->textField()->document()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Brimsel Wendra (v%1)").arg(version)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("%1, %1 and%1").arg(version)));
    EXPECT_FALSE(shown.contains(QStringLiteral("{0}")));
    EXPECT_TRUE(shown.contains(QStringLiteral("{1} stays")));
}

TEST_F(AboutPageTest, LineFeedsAndIndentationInTheMarkupShowAsOneSpace)
{
    AboutPage* page = pageOver(QStringLiteral("<body>\n  <p>one\n      two\n\n\tthree</p>\n"
                                              "  <p>before<br/>after</p>\n</body>\n"));
    QTextDocument* document = page->textField()->document();
    // The <br/> stays inside its paragraph, so two <p> elements give two blocks; it shows up in
    // the block's text as the line separator U+2028.
    ASSERT_EQ(document->blockCount(), 2);
    // The white space before the next paragraph's tag is one more space.
    EXPECT_EQ(document->begin().text(), QStringLiteral("one two three "));
    EXPECT_EQ(document->begin().layout()->lineCount(), 1);
    // Only the tag breaks the line.
    EXPECT_EQ(document->begin().next().text(), QStringLiteral("before") + QChar(0x2028) + "after ");
}

TEST_F(AboutPageTest, TheTextSitsInsetUnderTheTitledFrameAndCannotBeSelected)
{
    AboutPage* page = pageOver(QStringLiteral("<body><p>x</p></body>"));
    EXPECT_EQ(page->titleText(), QStringLiteral("About"));
    const qreal w = 480;
    EXPECT_EQ(page->textArea()->pos(), QPointF(16, 64 + 16));
    // 480 - 2 * 16 = 448 px wide and 2 * 480 = 960 px high.
    EXPECT_EQ(page->textArea()->rect(), QRectF(0, 0, w - 32, 2 * w));
    EXPECT_TRUE(page->textArea()->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    EXPECT_EQ(page->textField()->pos(), QPointF(0, 0));
    EXPECT_EQ(page->textField()->textWidth(), w - 32);
    // A document margin would shift the text away from the area's corner and break the 16 px
    // inset.
    EXPECT_EQ(page->textField()->document()->documentMargin(), 0);
    EXPECT_EQ(page->textField()->textInteractionFlags(), Qt::LinksAccessibleByMouse);
}

TEST_F(AboutPageTest, TheStyleSheetSetsBodyTitleAndLinks)
{
    AboutPage* page = pageOver(QStringLiteral(
        "<body><p><span class=\"title\">Name</span> body <a href=\"https://example.org/\">"
        "link</a></p></body>"));
    QTextDocument* document = page->textField()->document();
    // The document splits the paragraph into fragments wherever the character format changes, so
    // each styled run can be picked out by its text. The plain run keeps its surrounding spaces
    // and is therefore matched with contains().
    QTextCharFormat title, body, link;
    for (auto it = document->begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.text() == QStringLiteral("Name"))
            title = f.charFormat();
        else if (f.text().contains(QStringLiteral("body")))
            body = f.charFormat();
        else if (f.text() == QStringLiteral("link"))
            link = f.charFormat();
    }
    EXPECT_EQ(body.property(QTextFormat::FontPixelSize).toInt(), 15); // 14.88 rounded up
    EXPECT_EQ(body.foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(body.fontFamilies().toStringList().contains(QStringLiteral("sans")));
    EXPECT_EQ(title.property(QTextFormat::FontPixelSize).toInt(), 21); // 20.8 rounded up
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_FALSE(body.fontWeight() == QFont::Bold);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.foreground().color(), QColor(0x0000ff));
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(document->rootFrame()->frameFormat().margin(), 0);
}

TEST(AboutPageCutTest, TextBeyondTwiceThePageWidthIsCutOff)
{
    // The area starts at 64 + 16 = 80 and is 2 * 200 = 400 px high, which gives the bottom edge of
    // 480.
    UiStage narrow(200, 800); // area from y = 80 to 480
    QTemporaryDir dir;
    QString markup = QStringLiteral("<body>");
    for (int i = 0; i < 60; ++i)
        markup += QStringLiteral("<p>line %1 of a text too long for its area</p>").arg(i);
    markup += QStringLiteral("</body>");
    // No controller is needed, as nothing here clicks the back button.
    auto* page = narrow.add(new AboutPage(
        200, nullptr, narrow.clock(), narrow.device.urlOpener(), writeText(dir, markup)));
    // The text must be taller than the 400 px area, or there would be nothing to cut and the last
    // check would prove nothing.
    ASSERT_GT(page->textField()->boundingRect().height(), 500);

    QImage image(200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        narrow.stage.render(&painter, QRectF(0, 0, 200, 800), QRectF(0, 0, 200, 800));
    }
    // Counts the pixel rows in [from, to) that hold at least one pixel darker than mid grey; the
    // break makes a row count once however much text it has.
    auto darkRows = [&image](int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++rows;
                    break;
                }
        return rows;
    };
    EXPECT_GT(darkRows(100, 480), 100);
    // Starts one row below the edge at 480, so blending on the edge itself does not count as text.
    EXPECT_EQ(darkRows(481, 800), 0);
}

TEST_F(AboutPageTest, TheContactLinkOpensANewMailAndOrdinaryLinksGoToTheirHandler)
{
    AboutPage* page = pageOver(QStringLiteral(
        "<body><p><a href=\"market://details?id=se.brimsel.wendra\">store</a></p>"
        "<p><a href=\"https://example.org/lexicon\">lexicon</a></p>"
        "<p>Contact: <a href=\"event:someone@example.org\">someone@example.org</a></p></body>"));

    ui.tap(linkPoint(page, QStringLiteral("event:someone@example.org")));
    ASSERT_EQ(ui.device.openedUrls.size(), 1);
    // The event: prefix is the page's own marker for a mail address and is replaced by mailto:,
    // with the address carried over unchanged.
    const QUrl mail = ui.device.openedUrls.at(0);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("someone@example.org"));
    EXPECT_TRUE(mail.query().isEmpty()) << "neither subject nor body";

    ui.tap(linkPoint(page, QStringLiteral("market://details?id=se.brimsel.wendra")));
    ui.tap(linkPoint(page, QStringLiteral("https://example.org/lexicon")));
    ASSERT_EQ(ui.device.openedUrls.size(), 3);
    EXPECT_EQ(
        ui.device.openedUrls.at(1), QUrl(QStringLiteral("market://details?id=se.brimsel.wendra")));
    EXPECT_EQ(ui.device.openedUrls.at(2), QUrl(QStringLiteral("https://example.org/lexicon")));
    EXPECT_EQ(controller.backs, 0);

    // x = 10 lies left of the 16 px inset, so the tap misses the text area altogether and the
    // count stays at 3.
    ui.tap(QPointF(10, 400)); // beside the links
    EXPECT_EQ(ui.device.openedUrls.size(), 3);
}

TEST_F(AboutPageTest, AnUnreadableTextLeavesTheBlockEmpty)
{
    // The file was never written, so the page has to come up with its title and an empty document.
    auto* page = ui.add(new AboutPage(480, &controller, ui.clock(), ui.device.urlOpener(),
        QDir(dir.path()).filePath(QStringLiteral("missing.html"))));
    EXPECT_TRUE(page->textField()->document()->isEmpty());
    EXPECT_EQ(page->titleText(), QStringLiteral("About"));
}

} // namespace
