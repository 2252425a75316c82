#include "control/BookmarksController.h"
#include "control/Wendra.h"
#include "control/services/TextZoom.h"
#include "general/mobile/NativeInput.h"
#include "platform/NativeTextField.h"
#include "platform/ScrollList.h"
#include "platform/desktop/SystemThemeWatch.h"
#include "platform/desktop/WindowPlacement.h"
#include "ui/control/AppFixture.h"
#include "view/element/list/DefinitionList.h"
#include "view/element/list/WordList.h"
#include "view/element/menu/MenuItem.h"
#include "view/element/menu/horizontalMenu/HorizontalMenu.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/SimplePage.h"
#include "view/pages/WordListPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The app in the desktop's window, resized as a user drags its edge: the window's
// resize events, the metrics following the settled size as the app's start-up wires
// them, the manual clock for the settling.
class WindowResizeTest : public ::testing::Test {
public: // the table of cases below drives it from lambdas
    void SetUp() override
    {
        window()->followResizes(app.device.manualClock);
        QObject::connect(window(), &PhoneWindow::sizeSettled, [this](const QSize& size) {
            app.device.metrics.width = size.width();
            app.device.metrics.height = size.height();
        });
        wendra = app.startWendra(AppFixture::headwordEntries());
        app.view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.view.get()));
    }

    PhoneWindow* window() const { return static_cast<PhoneWindow*>(app.view.get()); }
    void resizeTo(const QSize& size)
    {
        app.view->resize(size);
        QCoreApplication::processEvents();
    }
    void advance(qint64 ms) { app.device.manualClock.advance(ms); }
    QLineEdit* field() const { return wendra->TEST_wordList()->input()->field()->widget(); }
    ScrollList* searchList() const { return wendra->TEST_wordList()->list()->list(); }
    void type(const QString& text)
    {
        QTest::keyClicks(field(), text);
        advance(200);
    }
    void openTyped(const QString& text)
    {
        type(text);
        QTest::keyClick(field(), Qt::Key_Return);
        advance(400);
    }
    QSizeF stageSize() const { return app.stage->sceneRect().size(); }

    AppFixture app { QStringLiteral("linux"), 480, true };
    std::unique_ptr<Wendra> wendra;
};

} // namespace

TEST_F(WindowResizeTest, TheSearchPageFollowsTheSettledSizeKeepingWhatWasTyped)
{
    type("hu");
    const qreal listHeight = searchList()->boundingRect().height();

    resizeTo(QSize(600, 900));
    resizeTo(QSize(640, 1000)); // a drag: only the last size counts
    advance(PhoneWindow::RESIZE_SETTLE_MS - 1);
    EXPECT_EQ(stageSize(), QSizeF(480, 800)) << "laid out again before the drag stopped";
    advance(1);
    EXPECT_EQ(stageSize(), QSizeF(640, 1000));
    EXPECT_EQ(app.device.screen().width, 640);
    EXPECT_EQ(wendra->width(), 640);

    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    advance(200);
    EXPECT_EQ(field()->text(), "hu");
    EXPECT_EQ(searchList()->boundingRect().width(), 640);
    EXPECT_EQ(searchList()->boundingRect().height(), listHeight + 200)
        << "the list takes the height the window gained";
    QStringList shown;
    for (const RecordPtr& row : searchList()->data())
        shown << row->value("value").toString();
    EXPECT_EQ(shown, AppFixture::headwordsStartingWith("hu"));
    EXPECT_TRUE(wendra->TEST_wordList()->input()->field()->widget()->isVisible());
}

TEST_F(WindowResizeTest, TheOpenPageComesBackAtTheNewSize)
{
    struct Case {
        const char* name;
        std::function<void(WindowResizeTest&)> open;
        std::function<DisplayContainer*(WindowResizeTest&)> expected;
    };
    const std::vector<Case> cases {
        { "entry", [](WindowResizeTest& t) { t.openTyped("hund"); },
            [](WindowResizeTest& t) -> DisplayContainer* { return t.wendra->TEST_definitions(); } },
        { "bookmarks",
            [](WindowResizeTest& t) {
                t.wendra->onBookmarksClick();
                t.advance(400);
            },
            [](WindowResizeTest& t) -> DisplayContainer* {
                return t.wendra->TEST_bookmarksController()->page();
            } },
    };
    int width = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this);
        DisplayContainer* before = wendra->TEST_currentPage();
        ASSERT_NE(before, wendra->TEST_wordList());
        width += 20;
        resizeTo(QSize(width, 700));
        advance(PhoneWindow::RESIZE_SETTLE_MS);
        ASSERT_EQ(stageSize(), QSizeF(width, 700));
        ASSERT_NE(wendra->TEST_currentPage(), nullptr);
        EXPECT_EQ(wendra->TEST_currentPage(), c.expected(*this));
        EXPECT_EQ(wendra->TEST_currentPage()->scene(), app.stage.get());
        EXPECT_EQ(wendra->TEST_currentPage()->sceneBoundingRect().width(), width);
        QTest::keyClick(app.view.get(), Qt::Key_Escape);
        advance(200 + WordListPage::ACTIVATE_DELAY_MS);
        EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    }
}

TEST_F(WindowResizeTest, AnEntryOpenedDuringTheSlideIsLaidOutOnceTheSlideEnds)
{
    type("hund");
    QTest::keyClick(field(), Qt::Key_Return);
    advance(100); // the slide's still start
    ASSERT_TRUE(wendra->isTweening());
    resizeTo(QSize(560, 760));
    advance(PhoneWindow::RESIZE_SETTLE_MS);
    EXPECT_EQ(wendra->width(), 480) << "no page is made again under a running slide";
    advance(400);
    EXPECT_FALSE(wendra->isTweening());
    EXPECT_EQ(wendra->width(), 560);
    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
    EXPECT_EQ(wendra->TEST_definitions()->wordTitle(), "hund");
    EXPECT_EQ(wendra->TEST_definitions()->TEST_list()->list()->boundingRect().width(), 560);
    EXPECT_TRUE(wendra->TEST_definitions()->allEntriesText().contains("the hund"));
}

TEST_F(WindowResizeTest, TheWindowKeepsItsMinimumSize)
{
    resizeTo(QSize(100, 100));
    advance(PhoneWindow::RESIZE_SETTLE_MS);
    EXPECT_EQ(app.view->size(), WindowPlacement::minimumSize(160));
    EXPECT_EQ(stageSize(), QSizeF(WindowPlacement::minimumSize(160)));
}

TEST_F(WindowResizeTest, TheZoomKeysZoomTheTextOfThePagesInSteps)
{
    openTyped("hund");
    const qreal normal = wendra->TEST_definitions()->TEST_list()->list()->rowTemplate().rowSlots.first().fontSize;
    struct Step {
        Qt::Key key;
        qreal zoom;
    };
    // Up to the last step and no further, down to the first, back to normal.
    const std::vector<Step> steps { { Qt::Key_Plus, 1.1 }, { Qt::Key_Equal, 1.25 },
        { Qt::Key_Plus, 1.5 }, { Qt::Key_Plus, 1.75 }, { Qt::Key_Plus, 2.0 },
        { Qt::Key_Plus, 2.0 }, { Qt::Key_0, 1.0 }, { Qt::Key_Minus, 0.9 },
        { Qt::Key_Minus, 0.8 }, { Qt::Key_Minus, 0.8 }, { Qt::Key_0, 1.0 } };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | Qt::ControlModifier).toString().toStdString());
        QTest::keyClick(app.view.get(), step.key, Qt::ControlModifier);
        advance(1);
        EXPECT_DOUBLE_EQ(app.config->textZoom(), step.zoom);
        ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
        EXPECT_EQ(wendra->TEST_definitions()->wordTitle(), "hund");
        EXPECT_NEAR(wendra->TEST_definitions()->TEST_list()->list()->rowTemplate().rowSlots.first().fontSize,
            normal * step.zoom, 0.01);
    }

    QTest::keyClick(app.view.get(), Qt::Key_Escape);
    advance(200 + WordListPage::ACTIVATE_DELAY_MS);
    QTest::keyClick(field(), Qt::Key_Plus, Qt::ControlModifier); // also from the field
    advance(1);
    EXPECT_DOUBLE_EQ(app.config->textZoom(), 1.1);
    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    EXPECT_EQ(field()->text(), "hund");
    EXPECT_TRUE(field()->isVisible());
}

TEST_F(WindowResizeTest, ASystemPaletteChangeRemakesThePagesInTheOtherSet)
{
    const QPalette before = QApplication::palette();
    // As the app's start-up wires it for the system theme.
    SystemThemeWatch watch(LaunchOptions::Theme::System, app.config->palette());
    QObject::connect(&watch, &SystemThemeWatch::paletteChosen, wendra.get(),
        [this](const Palette& chosen) { wendra->recolour(chosen); });
    const auto drawnAt = [this](const QPointF& at) {
        QImage image(app.stage->sceneRect().size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        app.stage->render(&painter, QRectF(image.rect()), app.stage->sceneRect());
        return QColor(image.pixel(at.toPoint()));
    };
    const QPointF belowTheRows(240, stageSize().height() - 5);
    openTyped("hund");
    ASSERT_EQ(drawnAt(belowTheRows), Palette::light().background);

    struct Step {
        const char* name;
        QColor window;
        Palette expected;
    };
    const Step steps[] = {
        { "dark", QColor(0x28, 0x28, 0x2C), Palette::dark() },
        { "light", QColor(0xF2, 0xF2, 0xF2), Palette::light() },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QApplication::setPalette(QPalette(step.window));
        advance(1);
        ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
        EXPECT_EQ(wendra->TEST_definitions()->wordTitle(), "hund");
        EXPECT_EQ(drawnAt(belowTheRows), step.expected.background);
        EXPECT_EQ(wendra->TEST_definitions()->TEST_list()->list()->rowTemplate().rowSlots.first().color,
            step.expected.text);

        QTest::keyClick(app.view.get(), Qt::Key_Escape);
        advance(200 + WordListPage::ACTIVATE_DELAY_MS);
        ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
        EXPECT_EQ(drawnAt(belowTheRows), step.expected.background) << "the search page too";
        EXPECT_EQ(field()->text(), "hund");
        QTest::mouseClick(app.view->viewport(), Qt::LeftButton, {},
            app.view->mapFromScene(searchList()->rowStageBox(0).center()));
        advance(400);
    }
    QApplication::setPalette(before);
}

TEST_F(WindowResizeTest, ZoomedTextStaysWithinTheTitleBarAndTheCopyStrip)
{
    openTyped("hund");
    struct Step {
        Qt::Key key;
        int presses;
    };
    // To the largest zoom, then to the smallest.
    for (const Step& step : { Step { Qt::Key_Plus, 5 }, Step { Qt::Key_Minus, 7 } }) {
        for (int i = 0; i < step.presses; ++i)
            QTest::keyClick(app.view.get(), step.key, Qt::ControlModifier);
        advance(1);
        SCOPED_TRACE(app.config->textZoom());
        DefinitionPage* page = wendra->TEST_definitions();
        ASSERT_EQ(wendra->TEST_currentPage(), page);
        EXPECT_LE(page->titleBox().bottom(), page->TEST_list()->list()->y()) << "over the rows";
        const HorizontalMenu* strip = page->TEST_copyMenu();
        for (int item = 0; item < strip->itemCount(); ++item)
            EXPECT_LE(strip->item(item).btn()->content()->boundingRect().height(),
                strip->menuHeight())
                << strip->item(item).data().label().toStdString();
    }
    EXPECT_DOUBLE_EQ(app.config->textZoom(), TextZoom::MIN);
}
