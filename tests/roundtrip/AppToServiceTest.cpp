#include "control/ExportController.h"
#include "control/Wendra.h"
#include "data/UserData.h"
#include "server/support/RunningService.h"
#include "ui/control/AppFixture.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/component/ExportButton.h"
#include "view/pages/ExportPage.h"

#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The app's export against the real service on loopback: the link it stores serves the
// words it sent.
TEST(AppToService, AnExportFromThePageServesItsWordsBehindTheStoredLink)
{
    RunningService service;
    AppFixture app;
    app.config.reset();
    app.config = std::make_unique<Config>(app.device, service.baseUrl() + "/createExport");
    app.writeDictionary();
    app.database();
    Wendra wendra(app.stage.get(), app.locations, app.device);
    wendra.init();
    wendra.start();
    app.view->show();
    app.device.manualClock.advance(700);
    UserData* store = wendra.TEST_userData();
    ASSERT_TRUE(store->addToBookmarks({ { "id", 1 }, { "word_ids", "101" },
        { "value", "<i>kött</i>" }, { "lang", "sv" }, { "cached_value", "<i>kött</i>" } }));
    store->addToHistory(
        { { "id", 2 }, { "word_ids", "102" }, { "value", "house" }, { "lang", "en" } });

    wendra.onExportClick();
    app.device.manualClock.advance(500);
    ExportPage* page = wendra.TEST_exportController()->page();
    const QPointF centre = page->TEST_button()->button()->sceneBoundingRect().center();
    QTest::mouseClick(app.view->viewport(), Qt::LeftButton, {}, app.view->mapFromScene(centre));
    ASSERT_TRUE(
        QTest::qWaitFor([page] { return page->state() != ExportPage::State::Exporting; }, 10000));
    ASSERT_EQ(page->state(), ExportPage::State::Ready);
    EXPECT_TRUE(app.device.toasts.isEmpty());

    const QList<QVariantMap> exports = store->getExport(3);
    ASSERT_EQ(exports.size(), 1);
    const QUrl link(exports.first().value("link").toString());
    EXPECT_EQ(link.toString(QUrl::RemovePath), service.baseUrl());
    EXPECT_EQ(service.storedExports(), 1);

    const auto answer = service.client().Get(link.path().toStdString());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    const QString review = QString::fromStdString(answer->body);
    EXPECT_TRUE(review.contains(QString::fromUtf8("&lt;i&gt;kött&lt;/i&gt;"))) << answer->body;
    EXPECT_FALSE(review.contains(QString::fromUtf8("<i>kött")));
    EXPECT_TRUE(review.contains("house"));
    // Each word with the date the store wrote it, as the app sent it along.
    for (const RecordPtr& record : store->getDatedHistory(1) + store->getDatedBookmarks(1)) {
        const QString date
            = QDateTime::fromMSecsSinceEpoch(record->value("time").toLongLong(), Qt::UTC)
                  .toString(Qt::ISODate);
        EXPECT_TRUE(
            review.contains(QStringLiteral("<td class=\"date\"><time datetime=\"%1\">").arg(date)))
            << date.toStdString() << answer->body;
    }
}

} // namespace
