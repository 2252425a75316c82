#include "platform/RowLayout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr qreal WIDTH = 480;

RowTemplate wordRows()
{
    RowTemplate t;
    t.rowSlots = { RowSlot { "lang", 14.88, Qt::gray, false },
        RowSlot { "value", 17.92, Qt::black, false } };
    return t;
}

ListBox box()
{
    ListBox b;
    b.width = WIDTH;
    b.height = 600;
    return b;
}

// One-line, two-line and rich rows, some texts repeated.
RecordList mixedRows(int n)
{
    const QStringList values { "<b> hu</b>nd", "katt", "first\nsecond", "<b> </b>ord",
        "<i>a</i>\nb", "katt", "<b> hu</b>nd" };
    RecordList records;
    for (int i = 0; i < n; ++i)
        records << makeRecord({ { "lang", i % 3 ? "sv" : "en" }, { "value", values[i % 7] } });
    return records;
}

QImage paint(const RowLayout& rows, qreal scrollY, qreal viewHeight)
{
    QImage image(int(WIDTH), int(viewHeight), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    rows.paint(&painter, scrollY, viewHeight, -1, Qt::blue);
    return image;
}

} // namespace

TEST(RowLayout, IsRichMarkupDecidesAsAnXmlReaderWould)
{
    struct Case {
        QString text;
        bool rich;
    };
    const QList<Case> cases {
        { "<b> hu</b>nd", true },
        { "<b>R&amp;B &lt;&gt;&quot;&apos;</b>", true },
        { "<b><i>a</i></b> <span>b</span>", true },
        { "<B>a</B><b1>c</b1>", true },
        { "a<br/>b", true }, // self-closing: not the quick form
        { "<span style=\"color:red\">x</span>", true }, // attributes too
        { "<b>&#65;</b>", true },
        { "<b>a]]b></b>", true },
        { "<b>&nbsp;</b>", false }, // not an XML entity
        { "<b>a]]>b</b>", false },
        { "<b><i>a</b></i>", false },
        { "</b>a", false },
        { "<b>a", false },
        { "<b >a</b >", true },
        { "< b>a</b>", false },
        { QStringLiteral("<b>a") + QChar(0x01) + QStringLiteral("</b>"), false },
        { QStringLiteral("<b>a") + QChar(0xFFFE) + QStringLiteral("</b>"), false },
        { "R&B", false },
        { "a<b", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowLayout::isRichMarkup(c.text), c.rich) << c.text.toStdString();
}

TEST(RowLayout, RowsArePlacedAlikeWhicheverIsAskedFirst)
{
    const RecordList records = mixedRows(30);
    RowLayout whole(wordRows(), box());
    whole.build(records);
    const qreal height = whole.contentHeight();

    RowLayout piecemeal(wordRows(), box());
    piecemeal.build(records);
    EXPECT_EQ(piecemeal.rowAt(whole.rowBox(12).center().y()), 12);
    paint(piecemeal, whole.rowBox(3).top() + 5, 200);
    for (int i = 29; i >= 0; --i)
        EXPECT_EQ(piecemeal.rowBox(i), whole.rowBox(i)) << i;
    EXPECT_EQ(piecemeal.contentHeight(), height);

    RowLayout probed(wordRows(), box());
    probed.build(records);
    for (qreal y : { height - 1, 0.0, 130.5, height, -1.0 })
        EXPECT_EQ(probed.rowAt(y), whole.rowAt(y)) << y;
    EXPECT_EQ(whole.rowAt(height), -1);
    EXPECT_EQ(whole.rowAt(height - 1), 29);
    EXPECT_GT(whole.rowBox(2).height(), whole.rowBox(1).height()) << "a line feed breaks";
}

TEST(RowLayout, DrawingLaysOutOnlyTheRowsDownToTheViewsEnd)
{
    RowLayout rows(wordRows(), box());
    rows.build(mixedRows(40));
    EXPECT_EQ(rows.laidOutCount(), 0);

    for (qreal scrollY : { 0.0, 130.0 }) {
        paint(rows, scrollY, 300);
        const int laidOut = rows.laidOutCount();
        ASSERT_GT(laidOut, 0);
        ASSERT_LT(laidOut, 40);
        const QRectF last = rows.rowBox(laidOut - 1);
        EXPECT_LT(last.top(), scrollY + 300) << "the last one laid out is drawn";
        EXPECT_GE(last.bottom(), scrollY + 300) << "and reaches the view's end";
        EXPECT_EQ(rows.laidOutCount(), laidOut);
    }

    rows.contentHeight();
    EXPECT_EQ(rows.laidOutCount(), 40);
    rows.build(mixedRows(5));
    EXPECT_EQ(rows.laidOutCount(), 0);
    EXPECT_EQ(rows.count(), 5);
}

TEST(RowLayout, TextsAreTakenAtBuildThoughParsedWhenFirstNeeded)
{
    const RecordList records = mixedRows(3);
    RowLayout rows(wordRows(), box());
    rows.build(records);
    for (const RecordPtr& record : records)
        record->insert("value", "<i>edited</i>");

    EXPECT_EQ(rows.shownText(0, 1), " hund");
    EXPECT_TRUE(rows.isRich(0, 1));
    EXPECT_EQ(rows.shownText(1, 1), "katt");
    EXPECT_FALSE(rows.isRich(1, 1));
    EXPECT_EQ(rows.shownText(2, 0), "sv");
    EXPECT_EQ(rows.shownText(3, 1), QString());
    EXPECT_EQ(rows.shownText(0, 2), QString());
}

TEST(RowLayout, AFillSlotWrapsInWhatItsOwnRowLeaves)
{
    const QString definition = QString("ord ").repeated(30);
    for (bool horizontal : { true, false }) {
        RowTemplate t;
        t.horizontal = horizontal;
        t.rowSlots
            = { RowSlot { "word", 16, Qt::black, false }, RowSlot { "text", 16, Qt::black, true } };
        // The same definition beside a short and a long word (beside the long one it has
        // less room and takes more lines): each row measures and draws as on its own.
        const RecordList records { makeRecord({ { "word", "a" }, { "text", definition } }),
            makeRecord({ { "word", QString("headword").repeated(4) }, { "text", definition } }) };
        RowLayout both(t, box());
        both.build(records);
        const QImage drawn = paint(both, 0, both.contentHeight());
        for (int i = 0; i < 2; ++i) {
            RowLayout alone(t, box());
            alone.build({ records[i] });
            const QRectF row = both.rowBox(i);
            EXPECT_EQ(row.height(), alone.rowBox(0).height())
                << "row " << i << " horizontal " << horizontal;
            const QRect inner = row.adjusted(0, 1, 0, -1).toRect(); // within the separators
            EXPECT_EQ(drawn.copy(inner),
                paint(alone, 0, row.height()).copy(inner.translated(0, -inner.top() + 1)))
                << "row " << i << " horizontal " << horizontal;
        }
        if (horizontal)
            EXPECT_GT(both.rowBox(1).height(), both.rowBox(0).height());
    }
}

TEST(RowLayout, AViewOntoTheRowsShowsWhatTheWholeDrawingShowsThere)
{
    // Rows of many lines, so that the view's edges cut through them.
    RecordList records = mixedRows(6);
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("<i>line</i> %1").arg(i);
    records.insert(2, makeRecord({ { "lang", "sv" }, { "value", lines.join('\n') } }));
    records.append(makeRecord({ { "lang", "en" }, { "value", lines.join('\n') } }));
    RowLayout rows(wordRows(), box());
    rows.build(records);
    const QImage whole = paint(rows, 0, rows.contentHeight());
    for (int scrollY : { 0, 45, 130, 260 }) {
        SCOPED_TRACE(scrollY);
        EXPECT_TRUE(paint(rows, scrollY, 150) == whole.copy(0, scrollY, int(WIDTH), 150));
    }
}

TEST(RowLayout, MarkedHeadwordsLookAsTheHtmlReaderDrawsThem)
{
    // An empty <span></span> in front sends the text through the HTML reader; the marked
    // headwords the search list shows go in directly, and must not look any different.
    const QStringList texts { "<b> hu</b>nd", "<b> hund</b>", "<b> </b>ord", "ka<b>t</b>t",
        "<b> s</b>j\u00e4lv och co" };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        RowLayout direct(wordRows(), box());
        RowLayout read(wordRows(), box());
        direct.build({ makeRecord({ { "lang", "sv" }, { "value", text } }) });
        read.build({ makeRecord({ { "lang", "sv" }, { "value", "<span></span>" + text } }) });
        EXPECT_EQ(direct.shownText(0, 1), read.shownText(0, 1));
        EXPECT_EQ(direct.isRich(0, 1), read.isRich(0, 1));
        EXPECT_EQ(direct.rowBox(0), read.rowBox(0));
        EXPECT_TRUE(paint(direct, 0, 100) == paint(read, 0, 100));
    }
}

TEST(RowLayout, ALaterBuildShowsItsOwnTextsWhereTheLastOneHadOthers)
{
    RowLayout rows(wordRows(), box());
    rows.build({ makeRecord({ { "lang", "sv" }, { "value", "<b> h</b>und" } }),
        makeRecord({ { "lang", "en" }, { "value", "katt" } }) });
    const QImage first = paint(rows, 0, 200);
    rows.build({ makeRecord({ { "lang", "en" }, { "value", "<b> hu</b>nd" } }),
        makeRecord({ { "lang", "en" }, { "value", "katt" } }) });
    EXPECT_EQ(rows.shownText(0, 0), "en");
    EXPECT_EQ(rows.shownText(0, 1), " hund");
    EXPECT_EQ(rows.shownText(1, 1), "katt");
    EXPECT_FALSE(paint(rows, 0, 200) == first);
    // Back to the first texts: drawn as they were.
    rows.build({ makeRecord({ { "lang", "sv" }, { "value", "<b> h</b>und" } }),
        makeRecord({ { "lang", "en" }, { "value", "katt" } }) });
    EXPECT_TRUE(paint(rows, 0, 200) == first);
}
