#include "view/preloader/Preloader.h"

#include "Main.h"
#include "control/Wendra.h"
#include "data/Database.h"
#include "platform/desktop/PhoneWindow.h"
#include "ui/control/AppFixture.h"
#include "view/element/icons/BitmapAsset.h"
#include "view/element/icons/DeferredAsset.h"
#include "view/pages/WordListPage.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr qreal WIDTH = 480;

class PreloaderTest : public ::testing::Test {
protected:
    // The splash belongs to the stage, like in the app.
    Preloader* makeSplash()
    {
        app.database();
        const FileLocations locations = app.locations;
        return new Preloader(
            app.stage.get(), [locations](QObject* parent) { return new Main(locations, parent); },
            app.device.clock());
    }

    static Main* mainOf(const Preloader* splash)
    {
        return qobject_cast<Main*>(splash->application());
    }

    void advance(qint64 ms) { app.device.manualClock.advance(ms); }

    // The splash layer's box on the stage: the union of everything the splash draws.
    static QRectF layerOnStage(const Preloader* splash) { return splash->stageBounds(); }

    // The splash picture, wherever on the splash it is; null when there is none.
    static const QGraphicsItem* pictureOn(const Preloader* splash)
    {
        QList<QGraphicsItem*> pending = splash->childItems();
        while (!pending.isEmpty()) {
            const QGraphicsItem* item = pending.takeFirst();
            if (dynamic_cast<const DeferredAsset*>(item))
                return item;
            pending += item->childItems();
        }
        return nullptr;
    }

    AppFixture app;
};

TEST_F(PreloaderTest, CoversTheStageWaitsThenStartsTheAppAndSlidesOutToTheLeft)
{
    app.writeDictionary();
    Preloader* splash = makeSplash();
    QSignalSpy finished(splash, &Preloader::finished);

    EXPECT_EQ(splash->x(), WIDTH);
    EXPECT_EQ(layerOnStage(splash), app.stage->sceneRect());

    advance(Preloader::WAIT_MS - 10);
    EXPECT_EQ(splash->application(), nullptr) << "the app object waits for the timer";

    advance(10);
    ASSERT_NE(splash->application(), nullptr);
    Wendra* wendra = mainOf(splash)->wendra();
    ASSERT_NE(wendra, nullptr);
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList()) << "started beneath the splash";
    EXPECT_GT(splash->zValue(), wendra->pageContainer()->zValue()) << "the splash stays on top";
    EXPECT_EQ(layerOnStage(splash).left(), 0) << "the slide has not moved yet";

    advance(Preloader::SLIDE_MS / 2);
    const QRectF half = layerOnStage(splash);
    EXPECT_LT(half.right(), WIDTH);
    EXPECT_GT(half.right(), 0);
    EXPECT_TRUE(splash->isLayerShown());
    EXPECT_EQ(finished.count(), 0);

    advance(Preloader::SLIDE_MS / 2);
    EXPECT_FALSE(splash->isLayerShown()) << "the layer and its picture are released";
    EXPECT_TRUE(splash->childItems().isEmpty()) << "the layer is off the splash";
    EXPECT_EQ(splash->x(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(mainOf(splash)->wendra(), wendra) << "the app lives on";
}

TEST_F(PreloaderTest, EndingTheWaitEarlyStartsTheAppOnceAndTheTimerStartsNoOther)
{
    app.writeDictionary();
    Preloader* splash = makeSplash();
    advance(Preloader::WAIT_MS / 5);
    ASSERT_EQ(splash->application(), nullptr);

    splash->endWait();
    const Application* started = splash->application();
    ASSERT_NE(started, nullptr) << "the app object is made at once";
    splash->endWait();
    advance(Preloader::WAIT_MS + Preloader::SLIDE_MS);
    EXPECT_EQ(splash->application(), started);
    EXPECT_EQ(splash->findChildren<Main*>().size(), 1);
    EXPECT_FALSE(splash->isLayerShown()) << "the slide runs as after a full wait";
}

class PreloaderDictionaryTest : public PreloaderTest,
                                public ::testing::WithParamInterface<const char*> { };

TEST_P(PreloaderDictionaryTest, ADictionaryThatCannotBeOpenedEndsTheWaitWithAMessage)
{
    const QString kind = GetParam();
    const QString path = QDir(app.install.path()).filePath(Database::DATABASE);
    if (kind == "cut short") {
        app.writeDictionary();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    } else if (kind == "not SQLite") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89PNG, not a dictionary\n").repeated(300));
    }
    Preloader* splash = makeSplash();
    QSignalSpy finished(splash, &Preloader::finished);
    QSignalSpy failed(splash, &Preloader::failed);

    advance(Preloader::WAIT_MS + Preloader::SLIDE_MS + 5000);

    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(splash->message().startsWith(Wendra::DICTIONARY_ERROR));
    EXPECT_TRUE(splash->isLayerShown()) << "the splash stays, with the message on it";
    EXPECT_EQ(layerOnStage(splash), app.stage->sceneRect());
    EXPECT_EQ(finished.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, PreloaderDictionaryTest,
    ::testing::Values("missing", "not SQLite", "cut short"),
    [](const auto& info) { return QString::fromLatin1(info.param).remove(' ').toStdString(); });

TEST_F(PreloaderTest, TheSplashPictureIsCentredOnTheLayer)
{
    Preloader* splash = makeSplash();
    ASSERT_NE(pictureOn(splash), nullptr);
    const QRectF picture = pictureOn(splash)->sceneBoundingRect();
    EXPECT_FALSE(picture.isEmpty()) << "the splash picture is among the app's resources";
    EXPECT_NEAR(picture.center().x(), app.stage->sceneRect().center().x(), 1);
    EXPECT_NEAR(picture.center().y(), app.stage->sceneRect().center().y(), 1);
}

TEST_F(PreloaderTest, TheSplashFollowsTheWindowsSizeWhileItShows)
{
    // The desktop's window over the splash's stage, its settled sizes setting the metrics.
    PhoneWindow window(app.stage.get(), app.device.metrics);
    window.followResizes(app.device.manualClock);
    QObject::connect(&window, &PhoneWindow::sizeSettled, [this](const QSize& size) {
        app.device.metrics.width = size.width();
        app.device.metrics.height = size.height();
    });
    window.show();
    app.writeDictionary();
    Preloader* splash = makeSplash();
    QSignalSpy finished(splash, &Preloader::finished);
    auto resizeTo = [&](const QSize& size) {
        window.resize(size);
        QCoreApplication::processEvents();
        advance(PhoneWindow::RESIZE_SETTLE_MS);
        ASSERT_EQ(app.stage->sceneRect(), QRectF(QPointF(0, 0), QSizeF(size)));
    };

    for (const QSize size : { QSize(700, 950), QSize(360, 520) }) {
        SCOPED_TRACE(size.width());
        resizeTo(size);
        // The picture keeps its size, so on a small stage it reaches past the layer.
        EXPECT_TRUE(layerOnStage(splash).contains(app.stage->sceneRect()));
        ASSERT_NE(pictureOn(splash), nullptr);
        const QPointF centre = pictureOn(splash)->sceneBoundingRect().center();
        EXPECT_NEAR(centre.x(), size.width() / 2.0, 1);
        EXPECT_NEAR(centre.y(), size.height() / 2.0, 1);
    }

    advance(Preloader::WAIT_MS + Preloader::SLIDE_MS / 2);
    ASSERT_TRUE(splash->isLayerShown());
    resizeTo(QSize(600, 700)); // in mid-slide: the slide goes on from where it is
    EXPECT_EQ(layerOnStage(splash).width(), 600);
    EXPECT_NEAR(layerOnStage(splash).right(), splash->x(), 0.5);
    EXPECT_GT(splash->x(), 0);
    advance(Preloader::SLIDE_MS);
    EXPECT_FALSE(splash->isLayerShown());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(splash->x(), 0);
}

TEST_F(PreloaderTest, TheSplashPictureIsInTheFirstFrame)
{
    Preloader* splash = makeSplash();
    const QImage picture = BitmapAsset::loadImage(QString::fromLatin1(Preloader::PICTURE));
    ASSERT_FALSE(picture.isNull());

    QImage frame(app.stage->sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    app.stage->render(&painter, QRectF(frame.rect()), app.stage->sceneRect());
    painter.end();
    ASSERT_NE(pictureOn(splash), nullptr);
    const QRectF box = pictureOn(splash)->sceneBoundingRect();
    ASSERT_EQ(box.size(), QSizeF(picture.size()));
    EXPECT_EQ(frame.copy(box.toRect()), picture);
}

} // namespace
