#include "control/BookmarksController.h"
#include "control/ExportController.h"
#include "control/HistoryController.h"
#include "control/Wendra.h"
#include "ui/control/AppFixture.h"
#include "view/pages/AboutPage.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/ExportPage.h"
#include "view/pages/SimplePage.h"
#include "view/pages/WordListPage.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qint64 SLIDE_MS = 500;

struct Page {
    const char* kind;
    QPointer<DisplayContainer> page;
};

// Every kind of page made, each by its own way in, and the app back on the search
// page; the entry page last, so that it is left behind by a slide.
QList<Page> visitEveryPage(AppFixture& app, Wendra& wendra)
{
    const auto slide = [&](void (Wendra::*open)()) {
        (wendra.*open)();
        app.device.manualClock.advance(SLIDE_MS);
        wendra.goBack();
        app.device.manualClock.advance(SLIDE_MS);
    };
    slide(&Wendra::onHistoryClick);
    slide(&Wendra::onBookmarksClick);
    slide(&Wendra::onExportClick);
    slide(&Wendra::onAboutClick);
    wendra.lookUp(QStringLiteral("hund"));
    app.device.manualClock.advance(SLIDE_MS);
    wendra.goBack();
    app.device.manualClock.advance(SLIDE_MS);
    return {
        { "search", wendra.TEST_wordList() },
        { "entry", wendra.TEST_definitions() },
        { "history", wendra.TEST_historyController()->page() },
        { "bookmarks", wendra.TEST_bookmarksController()->page() },
        { "export", wendra.TEST_exportController()->page() },
        { "about", wendra.TEST_about() },
    };
}

} // namespace

// Whichever goes first, the controller or the stage (as the window closes), every page
// goes with the page container, once, and nothing of the app stays on the stage.
TEST(PageOwnership, EveryPageGoesWithItsContainerWhicheverGoesFirst)
{
    struct Case {
        const char* order;
        std::function<void(AppFixture&, std::unique_ptr<Wendra>&)> closeFirst;
    };
    const Case cases[] = {
        { "the controller first",
            [](AppFixture& app, std::unique_ptr<Wendra>& wendra) {
                wendra.reset();
                EXPECT_TRUE(app.stage->items().isEmpty()) << "left on the stage";
            } },
        { "the stage first",
            [](AppFixture& app, std::unique_ptr<Wendra>&) {
                app.view.reset();
                app.stage.reset();
            } },
    };
    for (const Case& c : cases) {
        AppFixture app;
        std::unique_ptr<Wendra> wendra = app.startWendra(AppFixture::headwordEntries());
        const QList<Page> pages = visitEveryPage(app, *wendra);
        const QPointer<PageContainer> container(wendra->pageContainer());
        for (const Page& each : pages) {
            ASSERT_FALSE(each.page.isNull()) << each.kind << " page, " << c.order;
            EXPECT_EQ(each.page->parent(), container.data()) << each.kind << " page, " << c.order;
        }

        c.closeFirst(app, wendra);
        EXPECT_TRUE(container.isNull()) << c.order;
        for (const Page& each : pages)
            EXPECT_TRUE(each.page.isNull())
                << each.kind << " page outlived its container, " << c.order;
        wendra.reset(); // the controllers after their pages
    }
}

// A new size drops every page, shown or waiting, and the container owns only the
// pages made again at that size.
TEST(PageOwnership, ARebuildLeavesNoPageOfTheOldSizeBehind)
{
    AppFixture app;
    std::unique_ptr<Wendra> wendra = app.startWendra(AppFixture::headwordEntries());
    const QList<Page> before = visitEveryPage(app, *wendra);
    wendra->onHistoryClick();
    app.device.manualClock.advance(SLIDE_MS);

    app.device.metrics.width = 600;
    app.stage->setSceneRect(0, 0, 600, app.device.metrics.stageHeight());

    for (const Page& each : before)
        EXPECT_TRUE(each.page.isNull()) << each.kind << " page of the old size";
    const QList<DisplayContainer*> owned = wendra->pageContainer()->findChildren<DisplayContainer*>(
        QString(), Qt::FindDirectChildrenOnly);
    const QList<DisplayContainer*> rebuilt { wendra->TEST_wordList(),
        wendra->TEST_historyController()->page() };
    EXPECT_EQ(QSet<DisplayContainer*>(owned.begin(), owned.end()),
        QSet<DisplayContainer*>(rebuilt.begin(), rebuilt.end()));
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_historyController()->page());
}
