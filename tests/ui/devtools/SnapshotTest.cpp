#include "devtools/Snapshot.h"

#include "fake/ManualClock.h"
#include "platform/desktop/PhoneWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SnapshotTest : public ::testing::Test {
protected:
    SnapshotTest()
    {
        screen.width = 240;
        screen.height = 400;
        window = std::make_unique<PhoneWindow>(screen);
        window->stage()->addRect(0, 0, 240, 100, Qt::NoPen, QColor(Qt::red));
        window->show();
    }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

    ScreenMetrics screen;
    std::unique_ptr<PhoneWindow> window;
    QTemporaryDir dir;
};

TEST_F(SnapshotTest, WritesWhatTheWindowShowsAsAPngOfTheScreenSize)
{
    QString error;
    ASSERT_TRUE(Snapshot::save(window.get(), file("shot.png"), &error)) << qPrintable(error);
    QImage image;
    ASSERT_TRUE(image.load(file("shot.png"), "PNG"));
    EXPECT_EQ(image.size(), QSize(240, 400));
    EXPECT_EQ(QColor(image.pixel(120, 50)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(120, 300)), QColor(Qt::red));
}

TEST_F(SnapshotTest, AnUnwritablePlaceIsReportedAndLeavesNothing)
{
    QString error;
    EXPECT_FALSE(Snapshot::save(window.get(), file("missing/dir/shot.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file("missing/dir/shot.png")));
    EXPECT_FALSE(Snapshot::save(nullptr, file("shot.png"), &error));
    EXPECT_FALSE(QFile::exists(file("shot.png")));
}

TEST_F(SnapshotTest, IsTakenOnlyOnceTheDelayHasPassed)
{
    ManualClock clock;
    Snapshot snapshot(window.get(), file("later.png"), 1500, clock);
    clock.advance(1490);
    EXPECT_FALSE(QFile::exists(file("later.png")));
    clock.advance(10);
    EXPECT_TRUE(QFile::exists(file("later.png")));
}

} // namespace
