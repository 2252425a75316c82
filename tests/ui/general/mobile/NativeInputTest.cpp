#include "general/mobile/NativeInput.h"

#include "platform/NativeTextField.h"
#include "ui/support/UiStage.h"

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QLineEdit>
#include <QPainterPath>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A page inside a container on the stage, as the search page sits in the app, and an
// input on the page that records what it reports.
class NativeInputTest : public ::testing::Test {
protected:
    NativeInputTest()
    {
        ui.add(container);
        page->setParentItem(container);
        // Something of the container's drawn above the page, as a sliding page would be.
        cover = new QGraphicsRectItem(0, 0, 480, 800, container);
        cover->setBrush(Qt::white);
        cover->stackBefore(page);
        page->addPressHandler([this] { ++pagePresses; });
        ui.view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ui.view));
    }

    static InputAttributes attributes()
    {
        InputAttributes a(300, 40, 260, 8, 3);
        a.setMarginX(8.5);
        a.setFontSize(18);
        a.setFontColor(0x323232);
        a.setUnderlineHeight(4);
        a.setUnderlineMarginY(6);
        return a;
    }

    NativeInput* makeInput()
    {
        input = new NativeInput(page, attributes(), ui.clock());
        QObject::connect(input, &NativeInput::changed, [this] { reports << input->text(); });
        QObject::connect(input, &NativeInput::completed, [this] { ++completions; });
        return input;
    }

    QLineEdit* edit() const { return input->field()->widget(); }
    void type(const QString& text) { QTest::keyClicks(edit(), text); }
    QRgb fieldColor() const { return input->field()->textColor().rgb() & 0xFFFFFF; }
    void focusField() { edit()->setFocus(Qt::MouseFocusReason); }
    void focusElsewhere() { ui.view.setFocus(Qt::OtherFocusReason); }

    UiStage ui;
    DisplayContainer* container = new DisplayContainer;
    DisplayContainer* page = new DisplayContainer;
    QGraphicsRectItem* cover = nullptr;
    NativeInput* input = nullptr;
    QStringList reports;
    int completions = 0;
    int pagePresses = 0;
};

QList<QPointF> pointsOf(const QPainterPath& path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points << QPointF(path.elementAt(i));
    return points;
}

} // namespace

TEST_F(NativeInputTest, BuildsTheFieldOverItsBoxWithThePlaceholder)
{
    makeInput();
    EXPECT_EQ(input->parentItem(), page);
    EXPECT_EQ(input->pos(), QPointF(8, 3));
    // floor(x + margin), floor(y + 0.3 h), floor(text width - 2 margins), floor(h)
    EXPECT_EQ(input->field()->viewport(), QRect(16, 15, 243, 40));
    EXPECT_TRUE(input->field()->isAttached());
    EXPECT_EQ(input->field()->text(), "Search word");
    EXPECT_EQ(fieldColor(), 0x898989u);
    EXPECT_EQ(input->text(), "");
    EXPECT_FALSE(input->hasText());
    EXPECT_FALSE(input->isFocusBorderVisible());

    // A grey bracket, then the blue one, both lifted by the margin.
    QList<QGraphicsPathItem*> lines;
    for (QGraphicsItem* child : input->childItems()) {
        if (auto* line = qgraphicsitem_cast<QGraphicsPathItem*>(child))
            lines << line;
    }
    ASSERT_EQ(lines.size(), 2);
    const QList<QPointF> bracket { { 0, 36 }, { 0, 40 }, { 300, 40 }, { 300, 36 } };
    for (QGraphicsPathItem* line : lines) {
        EXPECT_EQ(pointsOf(line->path()), bracket);
        EXPECT_EQ(line->pos(), QPointF(0, -6));
        EXPECT_EQ(line->pen().widthF(), 1.0);
    }
    EXPECT_EQ(lines[0]->pen().color().rgb() & 0xFFFFFF, 0x898989u);
    EXPECT_EQ(lines[1]->pen().color().rgb() & 0xFFFFFF, 0x439FE0u);
    EXPECT_FALSE(lines[1]->isVisible());
}

TEST_F(NativeInputTest, ChangesWithinOnePaceGiveOneReportThatSeesThemAll)
{
    makeInput();
    focusField();
    type("h");
    ui.advance(40);
    type("u");
    ui.advance(40);
    type("n");
    ui.advance(19);
    EXPECT_TRUE(reports.isEmpty());
    ui.advance(1);
    EXPECT_EQ(reports, QStringList { "hun" });
    ui.advance(500);
    EXPECT_EQ(reports, QStringList { "hun" });
}

TEST_F(NativeInputTest, ALetterAfterThePaceGetsItsOwnReportAPaceLater)
{
    makeInput();
    focusField();
    type("h");
    ui.advance(120);
    EXPECT_EQ(reports, QStringList { "h" });
    type("u");
    ui.advance(99);
    EXPECT_EQ(reports, QStringList { "h" });
    ui.advance(1);
    EXPECT_EQ(reports, (QStringList { "h", "hu" }));
}

TEST_F(NativeInputTest, TypedPlaceholderCountsAsEmptyAndIsNotReported)
{
    makeInput();
    focusField();
    type("Search word");
    ui.advance(200);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(input->text(), "");
    EXPECT_FALSE(input->hasText());
}

TEST_F(NativeInputTest, FocusSwapsPlaceholderAndTypedTextColour)
{
    makeInput();
    focusField();
    EXPECT_EQ(pagePresses, 1);
    EXPECT_TRUE(input->isFocusBorderVisible());
    EXPECT_EQ(input->field()->text(), "");
    EXPECT_EQ(fieldColor(), 0x323232u);

    focusElsewhere();
    EXPECT_FALSE(input->isFocusBorderVisible());
    EXPECT_EQ(input->field()->text(), "Search word");
    EXPECT_EQ(fieldColor(), 0x898989u);
    ui.advance(500);
    EXPECT_TRUE(reports.isEmpty());

    // Typed text survives leaving the field.
    focusField();
    type("hus");
    focusElsewhere();
    EXPECT_EQ(input->field()->text(), "hus");
    EXPECT_EQ(fieldColor(), 0x323232u);
    EXPECT_EQ(pagePresses, 2);
}

TEST_F(NativeInputTest, AssignFocusAnnouncesOnePress)
{
    makeInput();
    input->assignFocus();
    EXPECT_TRUE(input->field()->hasFocus());
    EXPECT_EQ(pagePresses, 1);
    EXPECT_TRUE(input->isFocusBorderVisible());
    EXPECT_EQ(input->field()->text(), "");
}

TEST_F(NativeInputTest, EachTapIntoTheFieldAnnouncesOnePress)
{
    makeInput();
    QTest::mouseClick(edit(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(input->field()->hasFocus());
    EXPECT_EQ(pagePresses, 1);
    EXPECT_EQ(input->field()->text(), "");

    // The field has the focus already: no focus-in, but a press on the page all the same.
    QTest::mouseClick(edit(), Qt::LeftButton, {}, QPoint(40, 4));
    EXPECT_EQ(pagePresses, 2);
    EXPECT_TRUE(input->isFocusBorderVisible());
}

TEST_F(NativeInputTest, SearchKeyClosesTheKeyboardAndOnlyCompletes)
{
    makeInput();
    focusField();
    type("hu");
    ui.advance(100);
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_FALSE(input->field()->hasFocus());
    EXPECT_EQ(completions, 1);
    ui.advance(500);
    EXPECT_EQ(reports, QStringList { "hu" });
    EXPECT_EQ(input->text(), "hu");
}

TEST_F(NativeInputTest, ClearEmptiesTypedTextAndReportsIt)
{
    makeInput();
    input->clear();
    ui.advance(200);
    EXPECT_TRUE(reports.isEmpty()) << "the placeholder is no text to clear";
    EXPECT_EQ(input->field()->text(), "Search word");

    focusField();
    type("hund");
    ui.advance(100);
    input->clear();
    EXPECT_EQ(input->field()->text(), "");
    ui.advance(100);
    EXPECT_EQ(reports, (QStringList { "hund", "" }));
}

TEST_F(NativeInputTest, CacheShowsAnImageOfTheFieldOnTopOfItsPageAndSlidesWithIt)
{
    makeInput();
    input->setCache(true);
    QGraphicsPixmapItem* image = input->cacheImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parentItem(), page);
    EXPECT_EQ(page->childItems().last(), image);
    EXPECT_EQ(image->pos(), QPointF(16, 15));
    EXPECT_EQ(image->pixmap().size(), QSize(243, 40));
    EXPECT_FALSE(input->field()->isVisible());

    // A slide moves the page within its container; the stand-in must go along with it
    // rather than stay behind under the incoming page.
    page->setPos(-480, 0);
    container->setPos(480, 0);
    EXPECT_EQ(image->scenePos(), QPointF(16, 15));
    page->setPos(-200, 0);
    EXPECT_EQ(image->scenePos(), QPointF(296, 15));
    page->setPos(0, 0);
    container->setPos(0, 0);

    // Turned on again after the page gained another child: on top once more.
    auto* later = new QGraphicsRectItem(0, 0, 10, 10, page);
    input->setCache(true);
    EXPECT_EQ(page->childItems().last(), input->cacheImage());
    EXPECT_NE(page->childItems().last(), later);

    input->setCache(false);
    EXPECT_EQ(input->cacheImage(), nullptr);
    EXPECT_FALSE(page->childItems().contains(image));
    EXPECT_TRUE(input->field()->isVisible());
    EXPECT_TRUE(input->field()->isAttached());
}

TEST_F(NativeInputTest, CacheOffWithoutAnImageOnlyShowsTheField)
{
    makeInput();
    input->setTextVisible(false);
    EXPECT_FALSE(input->field()->isAttached());
    input->setCache(false);
    EXPECT_EQ(input->cacheImage(), nullptr);
    EXPECT_TRUE(input->field()->isVisible());
    EXPECT_TRUE(input->field()->isAttached());
}

TEST_F(NativeInputTest, ThePageGoingTakesTheImageWithItOnce)
{
    makeInput();
    input->setCache(true);
    QPointer<NativeInput> watched(input);
    // The page destroys its children in its own order; image and input must not
    // delete each other twice whichever goes first.
    delete page;
    page = nullptr;
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(container->childItems(), QList<QGraphicsItem*> { cover });
}

TEST_F(NativeInputTest, DisposeStopsReportsAndDetachesTheField)
{
    makeInput();
    focusField();
    type("h");
    input->dispose();
    ui.advance(200);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(input->field()->isAttached());
}
