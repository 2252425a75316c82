#include "control/ExportController.h"
#include "control/Wendra.h"
#include "control/services/ToastMessanger.h"
#include "data/UserData.h"
#include "general/UploadPostHelper.h"
#include "platform/HttpLoader.h"
#include "ui/control/AppFixture.h"
#include "ui/support/LoopbackHttpServer.h"
#include "ui/support/ScriptedHttpClient.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/component/ExportButton.h"
#include "view/element/component/ExportLink.h"
#include "view/element/component/RichTextField.h"
#include "view/element/component/Spinner.h"
#include "view/pages/ExportPage.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

constexpr int WAIT_MS = 10000;
const char* const GOOD_ANSWER
    = R"({"link":"http://127.0.0.1:8765/export/AbC-9_x","timestamp":1709640000})";

struct Part {
    QByteArray name;
    QByteArray value;
};

// The parts of a multipart body, in order; a byte out of the layout fails the test.
QList<Part> splitParts(const QByteArray& body, const QByteArray& boundary)
{
    const QByteArray delimiter = "--" + boundary + "\r\n";
    const QByteArray closing = "--" + boundary + "--";
    const QByteArray disposition = "Content-Disposition: form-data; name=\"";
    QList<Part> parts;
    EXPECT_TRUE(body.endsWith(closing)) << body.right(60).toStdString();
    QByteArray rest = body.chopped(closing.size());
    while (!rest.isEmpty()) {
        if (!rest.startsWith(delimiter + disposition)) {
            ADD_FAILURE() << "not a part: " << rest.left(80).toStdString();
            break;
        }
        rest = rest.mid(delimiter.size() + disposition.size());
        const qsizetype nameEnd = rest.indexOf("\"\r\n\r\n");
        const QByteArray name = rest.left(nameEnd);
        rest = rest.mid(nameEnd + 5);
        qsizetype valueEnd = rest.indexOf("\r\n" + delimiter);
        if (valueEnd < 0)
            valueEnd = rest.size() - 2;
        EXPECT_EQ(rest.mid(valueEnd, 2), QByteArray("\r\n")) << name.toStdString();
        parts.append({ name, rest.left(valueEnd) });
        rest = rest.mid(valueEnd + 2);
    }
    return parts;
}

QByteArray partValue(const QList<Part>& parts, const char* name)
{
    for (const Part& part : parts) {
        if (part.name == name)
            return part.value;
    }
    ADD_FAILURE() << "no part " << name;
    return {};
}

QStringList valuesOf(const QByteArray& json)
{
    QStringList values;
    for (const QJsonValue& each : QJsonDocument::fromJson(json).array())
        values << each.toObject().value(QStringLiteral("value")).toString();
    return values;
}

// The app started over a user store that may already hold words and exports, talking
// to a server of the test's own on loopback; the export page opened from the menu.
class ExportTest : public ::testing::Test {
protected:
    ExportTest()
    {
        app.config.reset();
        app.config = std::make_unique<Config>(app.device, server.url().toString());
        app.device.hasVibrator = true;
    }

    // Stores `count` words in a table before start-up; word i is stored at time i, so
    // the last is the newest.
    void seed(const char* table, int count)
    {
        QList<QVariantMap> records;
        for (int i = 0; i < count; ++i)
            records.append({ { "id", i + 1 }, { "word_ids", QString::number(100 + i) },
                { "value", QStringLiteral("ord %1").arg(i + 1) }, { "lang", "sv" },
                { "cached_value", QStringLiteral("ord %1").arg(i + 1) } });
        QString error;
        ASSERT_TRUE(app.storeUserWords(QString::fromLatin1(table), records, &error))
            << error.toStdString();
    }

    void startUp() { wendra = app.startWendra(); }

    void openExportPage()
    {
        wendra->onExportClick();
        app.device.manualClock.advance(500);
        ASSERT_EQ(wendra->TEST_currentPage(), page());
    }

    ExportController* controller() const { return wendra->TEST_exportController(); }
    ExportPage* page() const { return controller()->page(); }

    void tap(ExportButton* button)
    {
        const QPointF centre = button->button()->sceneBoundingRect().center();
        QTest::mouseClick(app.view->viewport(), Qt::LeftButton, {}, app.view->mapFromScene(centre));
    }
    void tapExportButton() { tap(page()->TEST_button()); }

    // Clicks the start of a link text, where its anchor lies.
    void clickLink(RichTextField* text)
    {
        const QPointF start = text->mapToScene(QPointF(3, text->textHeight() / 2));
        QTest::mouseClick(app.view->viewport(), Qt::LeftButton, {}, app.view->mapFromScene(start));
    }

    // Starts an export that `scripted` answers at once with `link`; its ready block.
    ExportLink* exportAnswering(ScriptedHttpClient& scripted, const QString& link)
    {
        tapExportButton();
        scripted.loaders.last()->reportStatus(200);
        scripted.loaders.last()->reportCompletion(
            QJsonDocument(QJsonObject({ { "link", link }, { "timestamp", 1709640000 } })).toJson());
        return page()->TEST_readyLink();
    }

    // Until every answer of the exports started so far has arrived in full.
    bool allAnswered()
    {
        return QTest::qWaitFor(
            [this] { return controller()->findChildren<HttpLoader*>().isEmpty(); }, WAIT_MS);
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& toast : app.device.toasts)
            texts << toast.text;
        return texts;
    }

    LoopbackHttpServer server;
    AppFixture app;
    std::unique_ptr<Wendra> wendra;
};

TEST_F(ExportTest, ARoundTripSendsBothListsAndStoresAndShowsTheLink)
{
    seed("bookmarks", 2);
    seed("history", 3);
    startUp();
    server.answer = { 200, GOOD_ANSWER };
    openExportPage();
    // Not on a whole second: the time sent is rounded up.
    app.device.manualClock.setEpochMs(1709641234567);

    tapExportButton();
    EXPECT_EQ(page()->state(), ExportPage::State::Exporting);
    EXPECT_FALSE(page()->TEST_button()->isVisible());
    EXPECT_TRUE(page()->TEST_spinner()->isVisible());
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return page()->state() == ExportPage::State::Ready; }, WAIT_MS));

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests.first();
    const QList<QByteArray> head = LoopbackHttpServer::head(request).split('\n');
    EXPECT_EQ(head.first().trimmed(), QByteArray("POST /createExport HTTP/1.1"));
    const QByteArray boundary = UploadPostHelper::getBoundary().toLatin1();
    qsizetype typeLine = -1, cacheLine = -1;
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head.at(i).trimmed() == "Content-Type: multipart/form-data; boundary=" + boundary)
            typeLine = i;
        if (head.at(i).trimmed() == "Cache-Control: no-cache")
            cacheLine = i;
    }
    EXPECT_GT(typeLine, 0) << request.left(600).toStdString();
    EXPECT_GT(cacheLine, typeLine);

    const QList<Part> parts = splitParts(LoopbackHttpServer::body(request), boundary);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(valuesOf(partValue(parts, "bookmarks")), QStringList({ "ord 2", "ord 1" }));
    EXPECT_EQ(valuesOf(partValue(parts, "history")), QStringList({ "ord 3", "ord 2", "ord 1" }));
    const QJsonObject first
        = QJsonDocument::fromJson(partValue(parts, "bookmarks")).array().first().toObject();
    // The record as stored, and when it was stored (the fixture's time 1).
    EXPECT_EQ(first.toVariantMap(),
        QVariantMap({ { "id", 2 }, { "word_ids", "101" }, { "value", "ord 2" }, { "lang", "sv" },
            { "cached_value", "ord 2" }, { "time", 1 } }));
    EXPECT_EQ(partValue(parts, "time"), "1709641235");

    const QList<QVariantMap> stored = wendra->TEST_userData()->getExport(3);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value("link").toString(), "http://127.0.0.1:8765/export/AbC-9_x");
    EXPECT_EQ(stored.first().value("time").toLongLong(), 1709640000);
    ASSERT_NE(page()->TEST_readyLink(), nullptr);
    EXPECT_TRUE(page()->TEST_readyLink()->isVisible());
    EXPECT_EQ(page()->TEST_readyLink()->TEST_date(), nullptr);
    EXPECT_FALSE(page()->TEST_spinner()->isVisible());
    EXPECT_TRUE(app.device.toasts.isEmpty());

    // Listed from the next opening on, which is idle again.
    EXPECT_TRUE(page()->TEST_pastExportLinks().isEmpty());
    wendra->onBackButtonClick();
    app.device.manualClock.advance(300);
    openExportPage();
    EXPECT_EQ(page()->state(), ExportPage::State::Idle);
    EXPECT_TRUE(page()->TEST_button()->isVisible());
    EXPECT_FALSE(page()->TEST_readyLink()->isVisible());
    ASSERT_EQ(page()->TEST_pastExportLinks().size(), 1);
    EXPECT_EQ(page()->TEST_pastExportLinks().first()->TEST_date()->toPlainText(), "[5/3/2024]");
}

TEST_F(ExportTest, EmptyListsGoAsEmptyArraysAndEveryExportOfTheRunHasTheSameBoundary)
{
    startUp();
    server.answer = { 200, GOOD_ANSWER };
    openExportPage();
    controller()->onExport();
    ASSERT_TRUE(allAnswered());
    controller()->onExport();
    ASSERT_TRUE(allAnswered());

    ASSERT_EQ(server.requests.size(), 2);
    const QByteArray boundary = UploadPostHelper::getBoundary().toLatin1();
    ASSERT_EQ(boundary.size(), 32);
    for (char letter : boundary)
        EXPECT_TRUE(letter >= 'a' && letter <= 'y') << boundary.toStdString();
    for (const QByteArray& request : server.requests) {
        EXPECT_TRUE(LoopbackHttpServer::head(request).contains("boundary=" + boundary));
        const QList<Part> parts = splitParts(LoopbackHttpServer::body(request), boundary);
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(partValue(parts, "bookmarks"), QByteArray("[]"));
        EXPECT_EQ(partValue(parts, "history"), QByteArray("[]"));
        EXPECT_FALSE(partValue(parts, "time").isEmpty());
    }
}

TEST_F(ExportTest, OnlyTheNewest3000BookmarksAreSent)
{
    seed("bookmarks", 3001);
    startUp();
    server.answer = { 200, GOOD_ANSWER };
    openExportPage();
    controller()->onExport();
    ASSERT_TRUE(allAnswered());

    ASSERT_EQ(server.requests.size(), 1);
    const QList<Part> parts = splitParts(LoopbackHttpServer::body(server.requests.first()),
        UploadPostHelper::getBoundary().toLatin1());
    const QStringList sent = valuesOf(partValue(parts, "bookmarks"));
    ASSERT_EQ(sent.size(), 3000);
    EXPECT_EQ(sent.first(), "ord 3001");
    EXPECT_EQ(sent.last(), "ord 2");
}

TEST_F(ExportTest, WithoutAnActiveNetworkInterfaceNothingIsSent)
{
    startUp();
    openExportPage();
    struct Case {
        const char* name;
        bool listed;
        QList<NetworkInterfaces::Interface> interfaces;
    };
    const Case cases[] = {
        { "none active", true, { { "lo", false }, { "wlan0", false } } },
        { "no interfaces", true, {} },
        { "no list", false, { { "wlan0", true } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.device.toasts.clear();
        app.device.interfacesListed = c.listed;
        app.device.interfaces = c.interfaces;
        tapExportButton();
        EXPECT_EQ(toastTexts(), QStringList({ ToastMessanger::NETWORK_ERROR }));
        EXPECT_EQ(page()->state(), ExportPage::State::Idle);
        EXPECT_TRUE(page()->TEST_button()->isVisible());
        EXPECT_FALSE(page()->TEST_spinner()->isVisible());
    }
    QTest::qWait(50);
    EXPECT_EQ(server.connections, 0);
    EXPECT_TRUE(controller()->findChildren<HttpLoader*>().isEmpty());
}

TEST_F(ExportTest, AnUnusableAnswerIsOneServiceErrorAndStoresNothing)
{
    startUp();
    openExportPage();
    const LoopbackHttpServer::Answer cases[] = {
        { 500, GOOD_ANSWER },
        { 500, "" },
        { 404, "not here" },
        { 302, GOOD_ANSWER },
        { 200, "" },
        { 200, "x" },
        { 200, "<html>oops</html>" },
        { 200, "[]" },
        { 200, R"({"link":"http://127.0.0.1/export/a"})" },
        { 200, R"({"link":"http://127.0.0.1/export/a","timestamp":"1709640000"})" },
        { 200, R"({"link":5,"timestamp":1709640000})" },
        { 200, R"j({"link":"javascript:alert(1)","timestamp":1709640000})j" },
        { 200, R"({"link":"file:///etc/passwd","timestamp":1709640000})" },
    };
    for (const LoopbackHttpServer::Answer& answer : cases) {
        SCOPED_TRACE(
            QByteArray::number(answer.status).toStdString() + " " + answer.body.toStdString());
        app.device.toasts.clear();
        server.answer = answer;
        tapExportButton();
        ASSERT_TRUE(allAnswered());
        EXPECT_EQ(toastTexts(), QStringList({ ToastMessanger::SERVICE_ERROR }));
        EXPECT_EQ(page()->state(), ExportPage::State::Idle);
        EXPECT_TRUE(page()->TEST_button()->isVisible());
        EXPECT_TRUE(wendra->TEST_userData()->getExport(3).isEmpty());
    }
}

TEST_F(ExportTest, AServiceThatFailsToAnswerIsANetworkError)
{
    startUp();
    openExportPage();
    app.device.realHttp.setTransferTimeout(200);

    // One that takes the request and never answers, then one that is gone.
    server.answer.hang = true;
    tapExportButton();
    ASSERT_TRUE(allAnswered());
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(toastTexts(), QStringList({ ToastMessanger::NETWORK_ERROR }));
    EXPECT_EQ(page()->state(), ExportPage::State::Idle);

    app.device.toasts.clear();
    server.close();
    tapExportButton();
    ASSERT_TRUE(allAnswered());
    EXPECT_EQ(toastTexts(), QStringList({ ToastMessanger::NETWORK_ERROR }));
    EXPECT_EQ(page()->state(), ExportPage::State::Idle);
    EXPECT_TRUE(wendra->TEST_userData()->getExport(3).isEmpty());
}

// Report orders a real server cannot be made to produce on demand.
TEST_F(ExportTest, EachRequestReportsItsFirstFailureOnceAndOnlyA2xxAnswerIsKept)
{
    ScriptedHttpClient scripted;
    app.device.httpClient = &scripted;
    startUp();
    openExportPage();
    const QByteArray good(GOOD_ANSWER);

    struct Case {
        const char* name;
        std::function<void(ScriptedLoader&)> script;
        QStringList toasts;
        bool stored;
    };
    const Case cases[] = {
        { "500, I/O error, empty completion",
            [](ScriptedLoader& l) {
                l.reportStatus(500);
                l.reportIoError("Internal server error");
                l.reportCompletion({});
            },
            { ToastMessanger::SERVICE_ERROR }, false },
        { "500 with a usable body",
            [&](ScriptedLoader& l) {
                l.reportStatus(500);
                l.reportCompletion(good);
            },
            { ToastMessanger::SERVICE_ERROR }, false },
        { "security error, then a usable body",
            [&](ScriptedLoader& l) {
                l.reportSecurityError("bad certificate");
                l.reportSecurityError("bad certificate");
                l.reportCompletion(good);
            },
            { ToastMessanger::SECURITY_ERROR }, false },
        { "I/O error after a 200",
            [&](ScriptedLoader& l) {
                l.reportStatus(200);
                l.reportIoError("connection lost");
                l.reportCompletion(good.left(20));
            },
            { ToastMessanger::NETWORK_ERROR }, false },
        { "no status at all", [&](ScriptedLoader& l) { l.reportCompletion(good); },
            { ToastMessanger::SERVICE_ERROR }, false },
        { "201",
            [&](ScriptedLoader& l) {
                l.reportStatus(201);
                l.reportCompletion(good);
            },
            {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.device.toasts.clear();
        tapExportButton();
        ASSERT_FALSE(scripted.loaders.isEmpty());
        ASSERT_TRUE(scripted.loaders.last());
        c.script(*scripted.loaders.last());
        EXPECT_EQ(toastTexts(), c.toasts);
        EXPECT_EQ(wendra->TEST_userData()->getExport(3).size(), c.stored ? 1 : 0);
        EXPECT_EQ(page()->state(), c.stored ? ExportPage::State::Ready : ExportPage::State::Idle);
    }
}

TEST_F(ExportTest, AnAnswerAfterThePageWasLeftAndOpenedAgainStillShowsReady)
{
    ScriptedHttpClient scripted;
    app.device.httpClient = &scripted;
    startUp();
    openExportPage();
    tapExportButton();
    ASSERT_EQ(scripted.loaders.size(), 1);

    wendra->onBackButtonClick();
    app.device.manualClock.advance(300);
    openExportPage();
    EXPECT_EQ(page()->state(), ExportPage::State::Idle);
    EXPECT_FALSE(page()->TEST_spinner()->isVisible());

    scripted.loaders.first()->reportStatus(200);
    scripted.loaders.first()->reportCompletion(GOOD_ANSWER);
    EXPECT_EQ(page()->state(), ExportPage::State::Ready);
    EXPECT_FALSE(page()->TEST_button()->isVisible());
    EXPECT_TRUE(page()->TEST_readyLink()->isVisible());
}

TEST_F(ExportTest, PastExportsListTheThreeNewestWebLinksWithTheirDates)
{
    startUp();
    openExportPage();
    EXPECT_FALSE(page()->TEST_pastExports()->isVisible());

    // Noon UTC, the same day in every time zone within 11 hours of it.
    const qint64 fifthOfMarch
        = QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 christmas
        = QDateTime(QDate(2023, 12, 25), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    UserData* store = wendra->TEST_userData();
    store->saveExport("http://127.0.0.1/export/oldest", christmas - 86400);
    store->saveExport("http://127.0.0.1/export/christmas", christmas);
    store->saveExport("https://127.0.0.1/export/march", fifthOfMarch);
    store->saveExport("http://127.0.0.1/export/fourth", fifthOfMarch - 3600);
    wendra->onBackButtonClick();
    app.device.manualClock.advance(300);
    openExportPage();

    const QList<ExportLink*> blocks = page()->TEST_pastExportLinks();
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_TRUE(page()->TEST_pastExports()->isVisible());
    EXPECT_EQ(blocks.at(0)->TEST_date()->toPlainText(), "[5/3/2024]");
    EXPECT_EQ(blocks.at(1)->TEST_date()->toPlainText(), "[5/3/2024]");
    EXPECT_EQ(blocks.at(2)->TEST_date()->toPlainText(), "[25/12/2023]");
    EXPECT_LT(blocks.at(0)->y(), blocks.at(1)->y());
    EXPECT_LT(blocks.at(1)->y(), blocks.at(2)->y());
    EXPECT_GE(blocks.at(1)->y() - blocks.at(0)->y(), blocks.at(0)->blockHeight());

    clickLink(blocks.at(0)->TEST_browserLink());
    ASSERT_EQ(app.device.openedUrls.size(), 1);
    EXPECT_EQ(app.device.openedUrls.first(), QUrl("https://127.0.0.1/export/march"));
}

TEST_F(ExportTest, LinksOpenTheBrowserOrAMailAndVibrate)
{
    ScriptedHttpClient scripted;
    app.device.httpClient = &scripted;
    startUp();
    openExportPage();
    // A quote and an entity must not break out of the anchors or be read as markup.
    ExportLink* block
        = exportAnswering(scripted, QStringLiteral("http://127.0.0.1:8765/export/a'b&lt;c%C3%A9"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->TEST_browserLink()->toPlainText(), "Open in Browser");
    EXPECT_EQ(block->TEST_mailLink()->toPlainText(), "Mail link");

    clickLink(block->TEST_browserLink());
    ASSERT_EQ(app.device.openedUrls.size(), 1);
    EXPECT_EQ(app.device.openedUrls.last().toString(QUrl::FullyEncoded),
        QStringLiteral("http://127.0.0.1:8765/export/a%27b&lt;c%C3%A9"));
    EXPECT_EQ(app.device.vibrations, QList<int>({ 26 }));

    clickLink(block->TEST_mailLink());
    ASSERT_EQ(app.device.openedUrls.size(), 2);
    const QUrl mail = app.device.openedUrls.last();
    EXPECT_EQ(mail.scheme(), "mailto");
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Brimsel Wendra Export");
    EXPECT_TRUE(mail.toString(QUrl::FullyEncoded)
                    .endsWith("body=Here%20is%20your%20Brimsel%20Wendra%20export%20link:%20"
                              "http://127.0.0.1:8765/export/a'b&lt;c%25C3%25A9"))
        << mail.toString(QUrl::FullyEncoded).toStdString();
    EXPECT_EQ(app.device.vibrations.size(), 2);

    // Anything else still vibrates and opens nothing.
    page()->onLink(QStringLiteral("link=javascript:alert(1)"));
    page()->onLink(QStringLiteral("other=http://127.0.0.1/"));
    EXPECT_EQ(app.device.openedUrls.size(), 2);
    EXPECT_EQ(app.device.vibrations.size(), 4);
}

} // namespace

namespace {

// A service that never answered an export must not undo the next export's success, nor
// may its late answer stand in for the next one's.
TEST_F(ExportTest, OnlyTheLatestExportIsAnswered)
{
    ScriptedHttpClient scripted;
    app.device.httpClient = &scripted;
    startUp();
    const QByteArray late
        = R"({"link":"http://127.0.0.1:8765/export/late","timestamp":1709650000})";
    struct Case {
        const char* name;
        std::function<void(ScriptedLoader&)> earlier;
    };
    const Case cases[] = {
        { "a time-out",
            [](ScriptedLoader& l) {
                l.reportIoError("Operation canceled");
                l.reportCompletion({});
            } },
        { "a 500", [](ScriptedLoader& l) { l.reportStatus(500); } },
        { "a security error", [](ScriptedLoader& l) { l.reportSecurityError("bad certificate"); } },
        { "a late success",
            [&](ScriptedLoader& l) {
                l.reportStatus(200);
                l.reportCompletion(late);
            } },
    };
    int exports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.device.toasts.clear();
        openExportPage();
        tapExportButton();
        ScriptedLoader* earlier = scripted.loaders.last();
        wendra->onBackButtonClick();
        app.device.manualClock.advance(300);
        openExportPage();
        tapExportButton();
        ScriptedLoader* latest = scripted.loaders.last();
        ASSERT_NE(earlier, latest);
        latest->reportStatus(200);
        latest->reportCompletion(GOOD_ANSWER);
        ASSERT_EQ(page()->state(), ExportPage::State::Ready);

        c.earlier(*earlier);
        EXPECT_EQ(page()->state(), ExportPage::State::Ready);
        EXPECT_TRUE(page()->TEST_readyLink()->isVisible());
        EXPECT_FALSE(controller()->errorOcurred());
        EXPECT_TRUE(toastTexts().isEmpty());
        const QList<QVariantMap> stored = wendra->TEST_userData()->getExport(10);
        ASSERT_EQ(stored.size(), ++exports);
        for (const QVariantMap& row : stored)
            EXPECT_EQ(row.value("link").toString(), "http://127.0.0.1:8765/export/AbC-9_x");
        wendra->onBackButtonClick();
        app.device.manualClock.advance(300);
    }
}

TEST_F(ExportTest, ALinkKeepsEveryEqualsSignAfterTheFirst)
{
    ScriptedHttpClient scripted;
    app.device.httpClient = &scripted;
    startUp();
    openExportPage();
    const QString link = QStringLiteral("http://127.0.0.1:8765/export?token=abc=def&x==");
    ExportLink* block = exportAnswering(scripted, link);
    ASSERT_NE(block, nullptr);

    clickLink(block->TEST_browserLink());
    ASSERT_EQ(app.device.openedUrls.size(), 1);
    EXPECT_EQ(app.device.openedUrls.last(), QUrl(link));
    clickLink(block->TEST_mailLink());
    ASSERT_EQ(app.device.openedUrls.size(), 2);
    EXPECT_TRUE(app.device.openedUrls.last().toString(QUrl::FullyEncoded).endsWith(link))
        << app.device.openedUrls.last().toString(QUrl::FullyEncoded).toStdString();
}

// The words of the store saved to a file, with what the dictionary says of them. The
// fixture dates word i at i ms, so the first of each list has none (0 is no time).
class SaveToFileTest : public ExportTest {
protected:
    SaveToFileTest()
    {
        const QList<QVariantMap> bookmarks {
            { { "id", 5 }, { "word_ids", "105" }, { "value", "hund" }, { "lang", "sv" },
                { "cached_value", "hund" } },
            { { "id", 7 }, { "word_ids", "107" }, { "value", "house" }, { "lang", "en" },
                { "cached_value", "house" } },
        };
        const QList<QVariantMap> history { { { "id", 42 }, { "word_ids", "999" },
            { "value", "ord, \"citat\"" }, { "lang", "sv" }, { "cached_value", "ord" } } };
        EXPECT_TRUE(app.storeUserWords("bookmarks", bookmarks));
        EXPECT_TRUE(app.storeUserWords("history", history));
        startUp();
        addEntry(105,
            { { "word", QJsonObject { { "value", "hund" }, { "class", "nn" } } },
                { "translation", QJsonArray { QJsonObject { { "value", "dog" } } } },
                { "inflection", QJsonArray { QJsonObject { { "value", "hunden" } } } } });
        addEntry(107,
            { { "word", QJsonObject { { "value", "house" }, { "class", "nn" } } },
                { "translation",
                    QJsonArray { QJsonObject { { "value", "hus" } },
                        QJsonObject { { "value", "bostad" } } } } });
        openExportPage();
    }

    void addEntry(qint64 id, const QJsonObject& entry)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "entries");
        db.setDatabaseName(QDir(app.install.path()).filePath(Database::DATABASE));
        ASSERT_TRUE(db.open());
        QSqlQuery insert(db);
        insert.prepare("INSERT INTO full_words VALUES(?, ?)");
        insert.addBindValue(id);
        insert.addBindValue(AppFixture::zlib(entry));
        ASSERT_TRUE(insert.exec());
        db.close();
        db = {};
        QSqlDatabase::removeDatabase("entries");
    }

    // Taps "Save to file" and answers the dialog with this path and file type.
    void saveAs(const QString& path, int typeIndex)
    {
        const qsizetype asked = app.device.saveDialogs.size();
        tap(page()->TEST_saveButton());
        ASSERT_EQ(app.device.saveDialogs.size(), asked + 1);
        app.device.saveDialogs.last().answer(path, typeIndex);
    }

    static QString dateOf(qint64 ms)
    {
        return QDateTime::fromMSecsSinceEpoch(ms).date().toString(Qt::ISODate);
    }

    QTemporaryDir folder;
};

TEST_F(SaveToFileTest, writesTheStoreAsCsvWithoutNetworkOrService)
{
    app.device.interfaces.clear();
    server.close();
    EXPECT_TRUE(page()->TEST_saveButton()->isVisible());
    tap(page()->TEST_saveButton());
    ASSERT_EQ(app.device.saveDialogs.size(), 1);
    const FakeDevice::SaveAsked& asked = app.device.saveDialogs.first();
    EXPECT_EQ(asked.title, ExportController::SAVE_TITLE);
    EXPECT_EQ(asked.fileName,
        QStringLiteral("brimsel-wendra-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(
        asked.types, QStringList({ ExportController::CSV_TYPE, ExportController::ANKI_TYPE }));

    const QString path = folder.filePath("words.csv");
    asked.answer(path, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
        QStringLiteral("list,language,headword,translations,word class,date\r\n"
                       "bookmarks,English,house,hus; bostad,noun,%1\r\n"
                       "bookmarks,Swedish,hund,dog,noun,\r\n"
                       "history,Swedish,\"ord, \"\"citat\"\"\",,,\r\n")
            .arg(dateOf(1)));
    ASSERT_EQ(app.device.toasts.size(), 1);
    EXPECT_EQ(app.device.toasts.first().text, "Words saved to words.csv.");
    EXPECT_FALSE(app.device.toasts.first().isShort);
    EXPECT_EQ(page()->state(), ExportPage::State::Idle);
    EXPECT_EQ(server.connections, 0);
}

TEST_F(SaveToFileTest, theNameOrElseTheChosenTypeDecidesTheFormat)
{
    struct Case {
        const char* typed;
        int typeIndex;
        const char* written;
        bool csv;
    };
    const Case cases[] = {
        { "cards", 1, "cards.txt", false },
        { "list", 0, "list.csv", true },
        { "words.CSV", 1, "words.CSV", true },
        { "cards.tsv", 0, "cards.tsv", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        saveAs(folder.filePath(c.typed), c.typeIndex);
        QFile file(folder.filePath(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (c.csv) {
            EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFlist,language,"))
                << bytes.left(40).toStdString();
        } else {
            EXPECT_EQ(QString::fromUtf8(bytes),
                QStringLiteral("#separator:tab\n#html:false\nhouse (noun)\thus; bostad\n"
                               "hund (noun)\tdog \u2014 hunden\n\"ord, \"\"citat\"\"\"\t\n"));
        }
        EXPECT_EQ(app.device.toasts.last().text,
            QStringLiteral("Words saved to %1.").arg(QLatin1String(c.written)));
    }
}

TEST_F(SaveToFileTest, aCancelledOrFailedSaveLeavesNothingBehind)
{
    saveAs(QString(), 0);
    EXPECT_TRUE(app.device.toasts.isEmpty());

    // A file that cannot be written is said so, and nothing is left of it.
    const QString blocked = folder.filePath("missing/words.csv");
    saveAs(blocked, 0);
    EXPECT_FALSE(QFile::exists(blocked));
    ASSERT_EQ(app.device.toasts.size(), 1);
    EXPECT_EQ(app.device.toasts.last().text, "Unable to save words.csv.");
}

TEST_F(ExportTest, WithoutASaveDialogTheSaveButtonDoesNothing)
{
    app.device.hasSaveDialog = false;
    startUp();
    openExportPage();
    tap(page()->TEST_saveButton());
    EXPECT_TRUE(app.device.saveDialogs.isEmpty());
    EXPECT_TRUE(app.device.toasts.isEmpty());
    EXPECT_EQ(page()->state(), ExportPage::State::Idle);
}

TEST_F(SaveToFileTest, theSaveButtonGoesWithTheIdlePage)
{
    ScriptedHttpClient scripted;
    app.device.httpClient = &scripted;
    tapExportButton();
    EXPECT_TRUE(page()->TEST_saveButton()->isVisible());
    EXPECT_FALSE(page()->TEST_saveButton()->sceneBoundingRect().intersects(
        page()->TEST_spinner()->sceneBoundingRect()));
    scripted.loaders.last()->reportStatus(200);
    scripted.loaders.last()->reportCompletion(GOOD_ANSWER);
    EXPECT_FALSE(page()->TEST_saveButton()->isVisible());
    wendra->onBackButtonClick();
    app.device.manualClock.advance(300);
    openExportPage();
    EXPECT_TRUE(page()->TEST_saveButton()->isVisible());
    EXPECT_FALSE(page()->TEST_saveButton()->sceneBoundingRect().intersects(
        page()->TEST_button()->sceneBoundingRect()));
}

} // namespace
