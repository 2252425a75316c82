#include "platform/desktop/HeadlessDevice.h"
#include "platform/AlertDialog.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/HostSystem.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

TEST(HeadlessDevice, HasNoWindowServicesAndCannotMinimise)
{
    HeadlessDevice device;
    EXPECT_EQ(device.toast(), nullptr);
    EXPECT_EQ(device.alert(), nullptr);
    EXPECT_EQ(device.shareSheet(), nullptr);
    EXPECT_EQ(device.vibrator(), nullptr);
    EXPECT_EQ(device.speaker(), nullptr);
    EXPECT_FALSE(device.window().canMinimize());
    device.window().minimize(); // harmless

    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(device.screen().width, screen->size().width());
    EXPECT_EQ(device.screen().height, screen->size().height());
    EXPECT_EQ(device.screen().dpi, screen->logicalDotsPerInch());
    EXPECT_FALSE(device.osName().isEmpty());
    EXPECT_EQ(device.osName(), HostSystem::osName());
}

TEST(HeadlessDevice, ClipboardKeepsPlainText)
{
    HeadlessDevice device;
    device.clipboard().setText("hund <b>dog</b>");
    EXPECT_EQ(device.clipboard().text(), "hund <b>dog</b>");
}

TEST(DesktopDevice, ServesTheSimulatedScreenAndTheWindowServices)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ScreenMetrics metrics;
    metrics.width = 320;
    metrics.height = 640;
    metrics.dpi = 240;
    DesktopDevice device(&window, metrics);

    EXPECT_EQ(device.screen().width, 320);
    EXPECT_EQ(device.screen().dpi, 240);
    EXPECT_NE(device.toast(), nullptr);
    EXPECT_NE(device.alert(), nullptr);
    EXPECT_NE(device.shareSheet(), nullptr);
    EXPECT_EQ(device.vibrator(), nullptr);
    ASSERT_TRUE(device.window().canMinimize());
    device.window().minimize();
    EXPECT_TRUE(window.isMinimized());
}
