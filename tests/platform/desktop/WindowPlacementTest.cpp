#include "platform/desktop/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

TEST(WindowPlacement, TheAskedSizeThenTheLastOneThenTheDefaultWithinTheScreen)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    const QRect laptop(0, 0, 1366, 738); // 1366x768 less a panel
    struct Case {
        std::optional<QSize> asked;
        QVariant remembered;
        QRect available;
        qreal dpi;
        QSize expected;
    };
    const Case cases[] = {
        { std::nullopt, {}, QRect(0, 0, 1920, 1050), 160, QSize(480, 800) },
        { std::nullopt, {}, laptop, 160, QSize(480, 738) }, // the paging bar stays on screen
        { std::nullopt, QSize(600, 700), laptop, 160, QSize(600, 700) },
        { std::nullopt, QSize(100, 100), laptop, 160, QSize(320, 480) }, // never below the minimum
        { std::nullopt, QSize(100, 100), laptop, 320, QSize(640, 960) }, // which scales with dpi
        { std::nullopt, QString("garbage"), {}, 160, QSize(480, 800) },
        { QSize(1000, 2000), QSize(600, 700), laptop, 160, QSize(1000, 2000) }, // --size wins
    };
    for (const Case& c : cases) {
        settings.setValue(WindowPlacement::SIZE_KEY, c.remembered);
        EXPECT_EQ(WindowPlacement::startSize(c.asked, settings, c.available, c.dpi), c.expected)
            << c.remembered.toString().toStdString();
    }
}

TEST(WindowPlacement, TheLastPositionIsUsedWhileItIsOnTheScreen)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    QWidget window;
    window.resize(480, 700);
    window.move(100, 20);
    WindowPlacement::remember(&window, settings, false);
    EXPECT_EQ(settings.value(WindowPlacement::SIZE_KEY).toSize(), QSize(480, 700));

    window.resize(300, 500);
    WindowPlacement::remember(&window, settings, true); // a size for this run only
    EXPECT_EQ(settings.value(WindowPlacement::SIZE_KEY).toSize(), QSize(480, 700));

    QWidget next;
    next.resize(480, 700);
    WindowPlacement::restorePosition(&next, settings, QRect(0, 0, 1366, 738));
    EXPECT_EQ(next.pos(), QPoint(100, 20));
    QWidget elsewhere; // the screen it was on is gone
    elsewhere.resize(480, 700);
    const QPoint before = elsewhere.pos();
    WindowPlacement::restorePosition(&elsewhere, settings, QRect(0, 0, 800, 600));
    EXPECT_EQ(elsewhere.pos(), before);
}

TEST(WindowPlacement, AMaximisedWindowOpensMaximisedAndKeepsTheSizeItIsRestoredTo)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    QWidget window;
    window.setGeometry(100, 20, 480, 700);
    window.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isMaximized());
    ASSERT_NE(window.size(), QSize(480, 700));
    WindowPlacement::remember(&window, settings, false);
    EXPECT_TRUE(WindowPlacement::startsMaximized(settings, false));
    EXPECT_FALSE(WindowPlacement::startsMaximized(settings, true)) << "a size asked for";
    EXPECT_EQ(settings.value(WindowPlacement::SIZE_KEY).toSize(), QSize(480, 700));
    EXPECT_FALSE(settings.contains(WindowPlacement::POSITION_KEY))
        << "the maximised position is the window manager's";

    window.showNormal();
    QCoreApplication::processEvents();
    window.resize(500, 720);
    WindowPlacement::remember(&window, settings, false);
    EXPECT_FALSE(WindowPlacement::startsMaximized(settings, false));
    EXPECT_EQ(settings.value(WindowPlacement::SIZE_KEY).toSize(), QSize(500, 720));
}

TEST(WindowPlacement, AWindowManagersFrameIsKeptWithinTheScreen)
{
    const QRect screen(0, 0, 1366, 768);
    const QSize minimum(320, 480);
    // A frame of 1 px at the sides and the bottom and a 20 px title bar.
    const auto framed = [](const QRect& frame) {
        return std::pair { frame, frame.adjusted(1, 20, -1, -1) };
    };
    struct Case {
        const char* name;
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        { "within: as it is", QRect(40, 0, 482, 721), QRect(40, 0, 482, 721) },
        { "the title bar pushes the bottom off: shorter", QRect(0, 0, 482, 789),
            QRect(0, 0, 482, 768) },
        { "placed low: moved up", QRect(10, 100, 482, 721), QRect(10, 47, 482, 721) },
        { "off the right and the top", QRect(1200, -30, 482, 721), QRect(884, 0, 482, 721) },
    };
    for (const Case& c : cases) {
        const auto [frame, client] = framed(c.frame);
        EXPECT_EQ(WindowPlacement::frameWithin(frame, client, screen, minimum), c.expected) << c.name;
    }
    const QRect tiny(0, 0, 400, 400);
    const auto [frame, client] = framed(QRect(0, 0, 482, 721));
    EXPECT_EQ(WindowPlacement::frameWithin(frame, client, tiny, minimum), QRect(0, 0, 400, 501))
        << "never below the minimum, the top left kept";
    EXPECT_EQ(WindowPlacement::frameWithin(frame, client, QRect(), minimum), frame) << "no screen";
}
