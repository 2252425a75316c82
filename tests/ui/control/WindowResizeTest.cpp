/*
 * Drives the whole app through a real window and a manual clock to check what survives when its
 * pages are laid out again: after a resize, a zoom step or a change of system palette. A resize
 * reaches the window at once, but the new layout follows once the clock has passed the settling
 * time, and the handler made in set-up copies the settled size into the device metrics. The tests
 * share one pattern: bring a page into some state, trigger the change, advance the clock, then
 * look the page up again and compare. Pages and lists are fetched through Wendra after a change,
 * because a pointer taken before it may belong to a page that has been replaced. The second
 * fixture adds enough words for lists to page and scroll.
 */
#include "control/BookmarksController.h"
#include "control/ExportController.h"
#include "control/HistoryController.h"
#include "control/Wendra.h"
#include "control/services/ToastMessanger.h"
#include "control/services/TextZoom.h"
#include "general/mobile/NativeInput.h"
#include "platform/NativeTextField.h"
#include "platform/ScrollList.h"
#include "platform/desktop/SystemThemeWatch.h"
#include "platform/desktop/WindowPlacement.h"
#include "ui/control/AppFixture.h"
#include "ui/support/ScriptedHttpClient.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/component/ExportButton.h"
#include "view/element/component/ExportLink.h"
#include "view/element/component/ListPagination.h"
#include "view/element/component/ListPaginationButtons.h"
#include "view/element/component/Spinner.h"
#include "view/element/list/DefinitionList.h"
#include "view/element/list/WordList.h"
#include "view/element/menu/MenuItem.h"
#include "view/element/menu/horizontalMenu/HorizontalMenu.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/ExportPage.h"
#include "view/pages/SimplePage.h"
#include "view/pages/StoredWordsPage.h"
#include "view/pages/WordListPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The app in the desktop's window, resized as a user drags its edge: the window's
// resize events, the metrics following the settled size as the app's start-up wires
// them, the manual clock for the settling.
class WindowResizeTest : public ::testing::Test {
public: // the table of cases below drives it from lambdas
    // Order matters here: the window has to follow the manual clock and feed the metrics before
    // the app starts, and the view has to be active before a test sends keys, since keyboard focus
    // depends on it. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        window()->followResizes(app.device.manualClock);
        // The lambda captures the fixture with no context object, which holds because the window
        // belongs to the fixture's own app member.
        QObject::connect(window(), &PhoneWindow::sizeSettled, [this](const QSize& size) {
            app.device.metrics.width = size.width();
            app.device.metrics.height = size.height();
        });
        wendra = app.startWendra(AppFixture::headwordEntries());
        app.view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.view.get()));
    }

    // The cast is unchecked: it relies on AppFixture having put a PhoneWindow in the view.
    PhoneWindow* window() const { return static_cast<PhoneWindow*>(app.view.get()); }
    // Delivers the resize event but leaves the clock alone, so afterwards the size is still
    // unsettled. Several calls in a row therefore act as one drag.
    void resizeTo(const QSize& size)
    {
        app.view->resize(size);
        QCoreApplication::processEvents();
    }
    void advance(qint64 ms) { app.device.manualClock.advance(ms); }
    // Looked up from the current search page on each call, so the result is right after the pages
    // were made again. Don't keep the pointer across a resize, zoom or palette change.
    QLineEdit* field() const { return wendra->TEST_wordList()->input()->field()->widget(); }
    ScrollList* searchList() const { return wendra->TEST_wordList()->list()->list(); }
    // Sends the keys straight to the field's widget, then moves the clock on so that work waiting
    // on the typing is done before the test looks at the list.
    void type(const QString& text)
    {
        QTest::keyClicks(field(), text);
        advance(200);
    }
    // Return opens the entry for the typed text, and the 400 ms let the slide to its page finish.
    // A test that wants to act during the slide has to send the keys itself.
    void openTyped(const QString& text)
    {
        type(text);
        QTest::keyClick(field(), Qt::Key_Return);
        advance(400);
    }
    QSizeF stageSize() const { return app.stage->sceneRect().size(); }
    // Resizes and waits out the settling. The size must be one the window accepts: below its
    // minimum the stage would differ from the size asked for and the ASSERT would fail. That
    // ASSERT ends this helper, not the test calling it.
    void settleAt(const QSize& size)
    {
        resizeTo(size);
        advance(PhoneWindow::RESIZE_SETTLE_MS);
        ASSERT_EQ(stageSize(), QSizeF(size));
    }
    // The mouse event goes to the viewport, which is where a graphics view takes mouse input, so
    // the item's centre is mapped from stage to view coordinates first.
    void click(const QGraphicsItem* item)
    {
        const QPointF centre = item->sceneBoundingRect().center();
        QTest::mouseClick(app.view->viewport(), Qt::LeftButton, {}, app.view->mapFromScene(centre));
    }
    // Sends keys to the view rather than to the search field's widget, as needed on pages where
    // the field isn't in use.
    void press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(app.view.get(), key);
    }

    // Declared before wendra so that it is destroyed after it: the app's objects go while the
    // view, stage and device still exist.
    AppFixture app { QStringLiteral("linux"), 480, true };
    std::unique_ptr<Wendra> wendra;
};

// Lists longer than a screen: 34 headwords begin with "a" (the search shows 30), and
// history and bookmarks hold 70 words each, three pages of the list.
class LongListsResizeTest : public WindowResizeTest {
public:
    static constexpr int STORED = 70;

    // The words are put in place before the base set-up starts the app, so they are there from its
    // first page on.
    void SetUp() override
    {
        // The number is padded to two digits, giving "akt00" to "akt29", so the words sort in
        // number order.
        for (int i = 0; i < 30; ++i)
            app.extraHeadwords.append(
                { QStringLiteral("akt%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("sv") });
        // Both tables get the same rows: ids 1 to 70, word ids 100 to 169 and values "ord 0" to
        // "ord 69". The values differ from one another, so a value is enough to identify the
        // keyboard's row later.
        for (const char* table : { "history", "bookmarks" }) {
            QList<QVariantMap> records;
            for (int i = 0; i < STORED; ++i)
                records.append({ { "id", i + 1 }, { "word_ids", QString::number(100 + i) },
                    { "value", QStringLiteral("ord %1").arg(i) }, { "lang", "sv" } });
            QString error;
            ASSERT_TRUE(app.storeUserWords(QString::fromLatin1(table), records, &error))
                << error.toStdString();
        }
        WindowResizeTest::SetUp();
    }

    // A list page as a case drives it: how it is opened and its list now.
    struct Page {
        const char* name;
        std::function<void(LongListsResizeTest&)> open;
        // Called again for each look at the list instead of being stored, because a new layout
        // replaces the list.
        std::function<AbstractList*(LongListsResizeTest&)> list;
        // Whether moveInto goes to the second page first; false for the search list, which is
        // moved through by keys alone.
        bool paged;
    };
    // A template because the two getters return different controller types; both convert to
    // ListPageController, so the rest is shared. The member pointers are applied to the raw
    // pointer, as unique_ptr has no such operator.
    template <typename Controller>
    static Page storedPage(
        const char* name, void (Wendra::*open)(), Controller* (Wendra::*controller)() const)
    {
        return { name,
            [open](LongListsResizeTest& t) {
                (t.wendra.get()->*open)();
                t.advance(400);
            },
            [controller](LongListsResizeTest& t) -> AbstractList* {
                // Gives null when there is no controller, no page, or a page of another type, so a
                // test can assert on the list instead of crashing on the way to it.
                const ListPageController* owner = (t.wendra.get()->*controller)();
                auto* page = owner ? qobject_cast<StoredWordsPage*>(owner->page()) : nullptr;
                return page ? page->TEST_list() : nullptr;
            },
            true };
    }
    static std::vector<Page> storedPages()
    {
        return { storedPage("history", &Wendra::onHistoryClick, &Wendra::TEST_historyController),
            storedPage("bookmarks", &Wendra::onBookmarksClick, &Wendra::TEST_bookmarksController) };
    }

    // To the list's second page with the paging bar's button, then a screen down and a
    // row further with the keys.
    void moveInto(const Page& page)
    {
        // Pages count from 0, so one press of the button leads to page 1. The final check that the
        // list has scrolled makes sure the later comparisons don't pass merely because everything
        // stood at the start.
        if (page.paged) {
            click(page.list(*this)->pagination().buttons()->next());
            ASSERT_EQ(page.list(*this)->pagination().currentPage(), 1);
        }
        press(Qt::Key_PageDown);
        press(Qt::Key_Down);
        ASSERT_GT(page.list(*this)->list()->scrollPosition(), 0);
    }
    static QString keyRowValue(const AbstractList* list)
    {
        const ScrollList* rows = list->list();
        // A negative row means that the keyboard has none. That, or a row past the data, gives an
        // empty string, which the callers can tell from a real word.
        const int row = rows->keyRow();
        return row < 0 || row >= rows->data().size()
            ? QString()
            : rows->data().at(row)->value("value").toString();
    }
    // Whether the keyboard's row lies whole within the list's box on the stage.
    static bool keyRowInView(const AbstractList* list)
    {
        const ScrollList* rows = list->list();
        return rows->sceneBoundingRect().contains(rows->rowStageBox(rows->keyRow()));
    }
};

} // namespace

TEST_F(WindowResizeTest, TheSearchPageFollowsTheSettledSizeKeepingWhatWasTyped)
{
    type("hu");
    // Taken at the starting height of 800, as the base for the growth expected below.
    const qreal listHeight = searchList()->boundingRect().height();

    resizeTo(QSize(600, 900));
    resizeTo(QSize(640, 1000)); // a drag: only the last size counts
    // One millisecond short of settling, counted from the last resize: the stage must still have
    // its old size, and the next millisecond must bring the new one.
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
    // The window grew from 800 to 1000, and all 200 go to the list; the parts above it keep their
    // height.
    EXPECT_EQ(searchList()->boundingRect().height(), listHeight + 200)
        << "the list takes the height the window gained";
    QStringList shown;
    for (const RecordPtr& row : searchList()->data())
        shown << row->value("value").toString();
    EXPECT_EQ(shown, AppFixture::headwordsStartingWith("hu"));
    EXPECT_TRUE(wendra->TEST_wordList()->input()->field()->widget()->isVisible());
}

TEST_F(WindowResizeTest, TheSearchFieldComesBackShowingTheTypedTextOrItsPrompt)
{
    // With nothing typed the prompt is the field's actual text, told apart by its colour, so both
    // text and colour are checked. The first case types nothing and must stay first, because text
    // typed by the other would remain.
    struct Case {
        const char* typed;
        QString shown;
        QColor color;
    };
    const std::vector<Case> cases {
        { "", QString::fromLatin1(NativeInput::INSERT_PROMPT), app.config->palette().prompt },
        { "hu", QStringLiteral("hu"), app.config->palette().typedText },
    };
    int width = 480;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::keyClicks(app.view.get(), QString::fromLatin1(c.typed)); // typed anywhere
        advance(200);
        // Each case needs a size that differs from the last, or no resize would happen: 520 for
        // the first, 560 for the second.
        settleAt(QSize(width += 40, 800));
        // The field is compared once the search page's activation delay has passed, when it shows
        // its final text again.
        advance(WordListPage::ACTIVATE_DELAY_MS);
        EXPECT_EQ(field()->text(), c.shown);
        EXPECT_EQ(wendra->TEST_wordList()->input()->field()->textColor(), c.color);
    }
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
        // Makes sure the case did leave the search page; otherwise the checks below would only
        // look at that page again.
        ASSERT_NE(before, wendra->TEST_wordList());
        width += 20;
        resizeTo(QSize(width, 700));
        advance(PhoneWindow::RESIZE_SETTLE_MS);
        ASSERT_EQ(stageSize(), QSizeF(width, 700));
        ASSERT_NE(wendra->TEST_currentPage(), nullptr);
        // The expected page is asked for after the resize, so this compares with the page now held
        // by the app and not with the one opened before.
        EXPECT_EQ(wendra->TEST_currentPage(), c.expected(*this));
        // Being current isn't enough: the new page must also have been put on the stage.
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
    // The settling time runs out while the slide is still going, so the new layout has to wait.
    // The pages keep their width of 480 until the slide is over, then take 560 without a further
    // resize.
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
    // Asks for far less than the window allows. The view stops at its minimum, and the stage must
    // take that real size, not the 100 by 100 asked for.
    resizeTo(QSize(100, 100));
    advance(PhoneWindow::RESIZE_SETTLE_MS);
    EXPECT_EQ(app.view->size(), WindowPlacement::minimumSize(160));
    EXPECT_EQ(stageSize(), QSizeF(WindowPlacement::minimumSize(160)));
}

TEST_F(WindowResizeTest, TheZoomKeysZoomTheTextOfThePagesInSteps)
{
    openTyped("hund");
    // Measured at zoom 1.0 and used as the base for all steps, so each size is checked against the
    // normal one and a rounding error can't add up from step to step.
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
        // The new layout is looked at after the clock has moved on, not straight after the key.
        advance(1);
        EXPECT_DOUBLE_EQ(app.config->textZoom(), step.zoom);
        ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
        EXPECT_EQ(wendra->TEST_definitions()->wordTitle(), "hund");
        EXPECT_NEAR(wendra->TEST_definitions()->TEST_list()->list()->rowTemplate().rowSlots.first().fontSize,
            normal * step.zoom, 0.01);
    }

    QTest::keyClick(app.view.get(), Qt::Key_Escape);
    advance(200 + WordListPage::ACTIVATE_DELAY_MS);
    // The last step left the zoom at 1.0, so one press gives 1.1. The field has the keyboard here,
    // and its text must stay "hund": the plus is a zoom key and must not be typed in.
    QTest::keyClick(field(), Qt::Key_Plus, Qt::ControlModifier); // also from the field
    advance(1);
    EXPECT_DOUBLE_EQ(app.config->textZoom(), 1.1);
    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    EXPECT_EQ(field()->text(), "hund");
    EXPECT_TRUE(field()->isVisible());
}

TEST_F(LongListsResizeTest, AListComesBackOnItsPageScrolledToItsRowsWithItsKeyboardRow)
{
    std::vector<Page> pages = storedPages();
    // The search list goes first and needs no opening, since the app starts on it and each case
    // ends by returning to it.
    pages.insert(pages.begin(),
        { "search", [](LongListsResizeTest&) {},
            [](LongListsResizeTest& t) -> AbstractList* {
                return t.wendra->TEST_wordList()->list();
            },
            false });
    QSize size(480, 800);
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        // Puts both the window and the remembered size back to 480 by 800, so that 880 counts as
        // taller for each page.
        settleAt(size = QSize(480, 800));
        page.open(*this);
        moveInto(page);
        // A new page may take the freed one's address: watch the old one go instead.
        const QPointer<DisplayContainer> before = wendra->TEST_currentPage();
        const ListPosition position = page.list(*this)->position();
        const QString keyRow = keyRowValue(page.list(*this));
        ASSERT_FALSE(keyRow.isEmpty());

        // Taller: the same rows at the top; smaller: the keyboard's row still in view.
        for (const QSize next : { QSize(560, 880), QSize(400, 560) }) {
            SCOPED_TRACE(next.height());
            settleAt(next);
            AbstractList* list = page.list(*this);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->list()->boundingRect().width(), next.width());
            EXPECT_EQ(list->position().page, position.page);
            EXPECT_EQ(keyRowValue(list), keyRow);
            EXPECT_TRUE(keyRowInView(list));
            // Going from 800 to 880 the top row must stay. Going from 880 to 560 it may move,
            // because keeping the keyboard's row in view comes first.
            if (next.height() > size.height())
                EXPECT_EQ(list->position().place.topRow, position.place.topRow);
            size = next;
        }
        // Zoomed, the rows are taller: the same row at the top still.
        const int topRow = page.list(*this)->position().place.topRow;
        QTest::keyClick(app.view.get(), Qt::Key_Plus, Qt::ControlModifier);
        advance(1);
        EXPECT_EQ(page.list(*this)->position().place.topRow, topRow);
        EXPECT_EQ(keyRowValue(page.list(*this)), keyRow);
        QTest::keyClick(app.view.get(), Qt::Key_0, Qt::ControlModifier);
        advance(1);
        EXPECT_TRUE(before.isNull()) << "made again";
        EXPECT_NE(wendra->TEST_currentPage(), nullptr);
        press(Qt::Key_Escape);
        advance(200 + WordListPage::ACTIVATE_DELAY_MS);
    }
}

TEST_F(LongListsResizeTest, BackFromAnEntryMadeAgainGoesToTheListItCameFromWhereItStood)
{
    for (const Page& page : storedPages()) {
        SCOPED_TRACE(page.name);
        page.open(*this);
        moveInto(page);
        // Noted before the entry opens. The list isn't the current page during the resize, so what
        // it returns to has to be remembered through that change.
        const ListPosition position = page.list(*this)->position();
        const QString opened = keyRowValue(page.list(*this));
        press(Qt::Key_Return);
        advance(400);
        ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
        ASSERT_EQ(wendra->TEST_definitions()->wordTitle(), opened);

        settleAt(QSize(520, 840));
        ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_definitions());
        EXPECT_EQ(wendra->TEST_definitions()->wordTitle(), opened);
        // The first Escape must lead back to the list, now 520 wide, and the second one from there
        // to the search page.
        press(Qt::Key_Escape);
        advance(200);
        AbstractList* list = page.list(*this);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(wendra->TEST_currentPage(), list->list()->parentItem());
        EXPECT_EQ(list->position().page, position.page);
        EXPECT_EQ(keyRowValue(list), opened);
        EXPECT_EQ(list->list()->boundingRect().width(), 520);

        press(Qt::Key_Escape);
        advance(200 + WordListPage::ACTIVATE_DELAY_MS);
        EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
        // Back to the starting size, so that the resize to 520 by 840 is a real change for the
        // next list too.
        settleAt(QSize(480, 800));
    }
}

TEST_F(WindowResizeTest, TheExportPageMadeAgainShowsTheExportUnderWayAndItsAnswer)
{
    ScriptedHttpClient scripted;
    // Set before the export button is clicked, so the request goes to the scripted client and
    // stays unanswered until the test answers it.
    app.device.httpClient = &scripted;
    const QByteArray good
        = R"({"link":"http://127.0.0.1:8765/export/AbC-9_x","timestamp":1709640000})";
    struct Case {
        const char* name;
        std::function<void(ScriptedLoader&)> answer;
        ExportPage::State after;
        QStringList toasts;
    };
    const std::vector<Case> cases {
        { "ready",
            [&](ScriptedLoader& l) {
                l.reportStatus(200);
                l.reportCompletion(good);
            },
            ExportPage::State::Ready, {} },
        { "failed",
            [](ScriptedLoader& l) {
                l.reportStatus(500);
                l.reportCompletion({});
            },
            ExportPage::State::Idle, { ToastMessanger::SERVICE_ERROR } },
    };
    // Asks the controller each time, as the page is replaced twice in each case.
    auto page = [this] { return wendra->TEST_exportController()->page(); };
    int width = 480;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Toasts gather on the device, so they are emptied to let each case compare just its own.
        app.device.toasts.clear();
        wendra->onExportClick();
        advance(400);
        ASSERT_EQ(wendra->TEST_currentPage(), page());
        click(page()->TEST_button()->button());
        ASSERT_EQ(page()->state(), ExportPage::State::Exporting);

        // The width grows on from case to case, 520 and 560, then 600 and 640, so that each call
        // really changes the size.
        settleAt(QSize(width += 40, 760));
        ASSERT_EQ(wendra->TEST_currentPage(), page());
        EXPECT_EQ(page()->sceneBoundingRect().width(), width);
        EXPECT_EQ(page()->state(), ExportPage::State::Exporting);
        EXPECT_TRUE(page()->TEST_spinner()->isVisible());
        EXPECT_FALSE(page()->TEST_button()->isVisible());

        // The request was started from the old page and is answered after the resize, so the
        // result has to reach the page that replaced it.
        c.answer(*scripted.loaders.last());
        EXPECT_EQ(page()->state(), c.after);
        EXPECT_EQ(page()->TEST_spinner()->isVisible(), false);
        QStringList toasts;
        for (const auto& toast : app.device.toasts)
            toasts << toast.text;
        EXPECT_EQ(toasts, c.toasts);

        settleAt(QSize(width += 40, 760)); // an answer shown stays
        EXPECT_EQ(page()->state(), c.after);
        const bool ready = c.after == ExportPage::State::Ready;
        // The link must exist exactly when the answer was good; after a failure the page made
        // again must have none.
        ASSERT_EQ(page()->TEST_readyLink() != nullptr, ready);
        if (ready)
            EXPECT_TRUE(page()->TEST_readyLink()->isVisible());
        press(Qt::Key_Escape);
        advance(200 + WordListPage::ACTIVATE_DELAY_MS);
    }
}

TEST_F(WindowResizeTest, ASystemPaletteChangeRemakesThePagesInTheOtherSet)
{
    // The palette belongs to the whole process, so it is kept here and put back at the end for the
    // tests that run later.
    const QPalette before = QApplication::palette();
    // As the app's start-up wires it for the system theme.
    SystemThemeWatch watch(LaunchOptions::Theme::System, app.config->palette());
    QObject::connect(&watch, &SystemThemeWatch::paletteChosen, wendra.get(),
        [this](const Palette& chosen) { wendra->recolour(chosen); });
    // Paints the stage into an image of the same size, so stage coordinates serve as pixel
    // coordinates. The magenta ground shows through wherever nothing is painted, and a missing
    // background can't pass for a palette colour.
    const auto drawnAt = [this](const QPointF& at) {
        QImage image(app.stage->sceneRect().size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        app.stage->render(&painter, QRectF(image.rect()), app.stage->sceneRect());
        return QColor(image.pixel(at.toPoint()));
    };
    // Halfway across the 480 wide stage and 5 above its bottom edge, where the page's background
    // shows and no row covers it.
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
        // Qt derives a full palette from the one colour. The first is nearly black and the second
        // nearly white, which is what the choice between the two sets rests on.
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
        // Opens the first row again so that the next step starts from the entry page, as the first
        // one did.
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
        // Each label is measured against the height of the strip, and the item's own label is
        // printed on failure to show which one is too tall.
        for (int item = 0; item < strip->itemCount(); ++item)
            EXPECT_LE(strip->item(item).btn()->content()->boundingRect().height(),
                strip->menuHeight())
                << strip->item(item).data().label().toStdString();
    }
    // Confirms that the second round got to the smallest zoom, so the counts of presses still
    // match the steps.
    EXPECT_DOUBLE_EQ(app.config->textZoom(), TextZoom::MIN);
}
