/*
 * Checks the frame that SimplePage builds: the stacking and size of its bar, title and back
 * button, how a title is cut and centred, and where a tap on the button goes. The fixture puts a
 * page 480 wide on a UiStage with a controller that counts its calls. Tests change the title or
 * tap the stage, then read the child items or the counter.
 */
#include "view/pages/SimplePage.h"
#include "general/Bar.h"
#include "ui/support/UiStage.h"
#include "view/element/buttons/BackButton.h"
#include "view/pages/BackController.h"

#include <QGraphicsSimpleTextItem>
#include <gtest/gtest.h>

namespace {

struct CountingController : BackController {
    int backs = 0;
    void onBackButtonClick() override { ++backs; }
};

// Opens the frame's protected parts to the tests.
struct Page : SimplePage {
    using SimplePage::_bar;
    using SimplePage::_title;
    using SimplePage::backButton;
    using SimplePage::changeTitle;
    using SimplePage::SimplePage;
};

class SimplePageTest : public ::testing::Test {
protected:
    UiStage ui; // 160 dpi: bar height 64
    CountingController controller;
    // Declared last because its initialiser uses the stage, its clock and the controller, and
    // members are initialised in the order of declaration.
    Page* page = ui.add(new Page(480, &controller, ui.clock()));
};

TEST_F(SimplePageTest, FrameIsBarThenTitleThenBackButtonFromTheBottomUp)
{
    // Qt returns the children in stacking order, lowest first, so the list index stands for the
    // depth.
    const QList<QGraphicsItem*> children = page->childItems();
    // Fatal on a wrong count, as the at() calls below need three items.
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children.at(0), page->_bar);
    EXPECT_EQ(children.at(1), page->_title);
    EXPECT_EQ(children.at(2), page->backButton());

    EXPECT_EQ(page->_bar->height(), 64);
    EXPECT_EQ(page->_bar->pixmap().width(), 480);
    EXPECT_EQ(page->_bar->pos(), QPointF(0, 0));
    EXPECT_EQ(page->backButton()->pos(), QPointF(0, 0));
    EXPECT_EQ(page->backButton()->nominalWidth(), 64);
}

TEST_F(SimplePageTest, TitleStartsAsThePlaceholderAtTheLeftCentredInTheBar)
{
    EXPECT_EQ(page->titleText(), QStringLiteral("Word name"));
    EXPECT_EQ(page->_title->x(), 0);
    // Measured instead of written as a number, because the height of the text depends on the font
    // in use.
    const qreal h = page->_title->boundingRect().height();
    EXPECT_DOUBLE_EQ(page->_title->y(), (64 - h) / 2);
    EXPECT_EQ(page->_title->font().family(), QStringLiteral("sans"));
    EXPECT_EQ(page->_title->font().pixelSize(), 18); // 0.112 inch, rounded up
    // A title that accepted buttons would take presses meant for the items beneath it.
    EXPECT_EQ(page->_title->acceptedMouseButtons(), Qt::NoButton);
}

struct TitleCase {
    QString text;
    QString shown;
};

TEST_F(SimplePageTest, LongTitlesAreCutAfter22UnitsAndTheTitleIsCentred)
{
    const QString twentyTwo = QStringLiteral("abcdefghijklmnopqrstuv");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The limit counts UTF-16 units: 22 stay whole and a 23rd brings the cut. In the last case 11
    // + 2 + 10 + 1 makes 24 units, and the 22 kept are 11 x, the emoji as two and 9 y.
    const TitleCase cases[] = {
        { twentyTwo, twentyTwo },
        { twentyTwo + "w", twentyTwo + "..." },
        { QStringLiteral("History"), QStringLiteral("History") },
        { QString(), QString() },
        { QString(11, QChar('x')) + emoji + QString(10, QChar('y')) + "z",
            QString(11, QChar('x')) + emoji + QString(9, QChar('y')) + "..." },
    };
    for (const auto& c : cases) {
        // The title is centred in the width passed here, 300, and not in the page's own 480.
        page->changeTitle(c.text, 300);
        EXPECT_EQ(page->titleText(), c.shown);
        const qreal w = page->_title->boundingRect().width();
        EXPECT_DOUBLE_EQ(page->_title->x(), (300 - w) / 2) << c.text.toStdString();
    }
}

TEST_F(SimplePageTest, TitleWiderThanThePageRunsOffBothEnds)
{
    // Exactly 22 letters, so nothing is cut. The text is wider than 100, which makes (100 - w) / 2
    // negative.
    page->changeTitle(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW"), 100);
    EXPECT_LT(page->_title->x(), 0);
    EXPECT_EQ(page->titleText().size(), 22);
}

TEST_F(SimplePageTest, BackButtonTapGoesToTheController)
{
    // Inside the button, which starts at 0, 0 and is 64 wide.
    ui.tap({ 20, 20 });
    EXPECT_EQ(controller.backs, 1);
    ui.tap({ 300, 20 }); // the bar elsewhere is not a button
    EXPECT_EQ(controller.backs, 1);
}

TEST(SimplePage, PageWithoutControllerIgnoresTheBackButton)
{
    UiStage ui;
    // Builds its own stage and page, since the controller is handed over in the constructor and
    // the fixture's page already has one.
    ui.add(new Page(480, nullptr, ui.clock()));
    EXPECT_NO_FATAL_FAILURE(ui.tap({ 20, 20 }));
}

} // namespace
