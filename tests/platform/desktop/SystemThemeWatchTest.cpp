#include "platform/desktop/SystemThemeWatch.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using Theme = LaunchOptions::Theme;

const QColor DARK_WINDOW(0x30, 0x30, 0x30);
const QColor LIGHT_WINDOW(0xEF, 0xEF, 0xEF);

// Each test leaves the application palette as it found it.
class SystemThemeWatchTest : public ::testing::Test {
protected:
    ~SystemThemeWatchTest() override { QApplication::setPalette(_before); }

    // The set the app would start in on a desktop of `window`'s colour.
    static Palette startedOn(Theme theme, const QColor& window)
    {
        if (theme == Theme::Light)
            return Palette::light();
        if (theme == Theme::Dark)
            return Palette::dark();
        return Palette::forWindowColour(window);
    }

private:
    QPalette _before = QApplication::palette();
};

TEST_F(SystemThemeWatchTest, OnlyTheSystemThemeFollowsAPaletteChange)
{
    struct Case {
        const char* name;
        Theme theme;
        QColor startWindow, changedWindow;
        int reports;
        bool darkAfter;
    };
    const Case cases[] = {
        { "system, light to dark", Theme::System, LIGHT_WINDOW, DARK_WINDOW, 1, true },
        { "system, dark to light", Theme::System, DARK_WINDOW, LIGHT_WINDOW, 1, false },
        { "system, light to another light", Theme::System, LIGHT_WINDOW, QColor(0xDD, 0xDD, 0xDD),
            0, false },
        { "light stays light", Theme::Light, LIGHT_WINDOW, DARK_WINDOW, 0, false },
        { "dark stays dark", Theme::Dark, DARK_WINDOW, LIGHT_WINDOW, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setPalette(QPalette(c.startWindow));
        SystemThemeWatch watch(c.theme, startedOn(c.theme, c.startWindow));
        QSignalSpy chosen(&watch, &SystemThemeWatch::paletteChosen);

        QApplication::setPalette(QPalette(c.changedWindow));
        ASSERT_EQ(chosen.size(), c.reports);
        EXPECT_EQ(watch.palette().isDark, c.darkAfter);
        if (c.reports)
            EXPECT_EQ(chosen.first().first().value<Palette>().isDark, c.darkAfter);

        // The app takes the set as its own palette: that is no change of the system's.
        QApplication::setPalette(watch.palette().widgetPalette());
        EXPECT_EQ(chosen.size(), c.reports);
        EXPECT_EQ(watch.palette().isDark, c.darkAfter);
    }
}

TEST_F(SystemThemeWatchTest, AThemeChangeReadsThePlatformsOwnPaletteAndKeepsTheApps)
{
    // The offscreen platform's own palette is light.
    QApplication::setPalette(QPalette());
    ASSERT_GE(QApplication::palette().color(QPalette::Window).lightnessF(), 0.5);
    QApplication::setPalette(Palette::dark().widgetPalette());
    const QPalette appsOwn = QApplication::palette();

    QWindow window;
    for (const Theme theme : { Theme::Dark, Theme::System }) {
        SCOPED_TRACE(theme == Theme::Dark ? "dark" : "system");
        SystemThemeWatch watch(theme, Palette::dark());
        QSignalSpy chosen(&watch, &SystemThemeWatch::paletteChosen);
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(&window, &themeChange);
        EXPECT_EQ(chosen.size(), theme == Theme::System ? 1 : 0);
        EXPECT_EQ(watch.palette().isDark, theme == Theme::Dark);
        EXPECT_EQ(QApplication::palette(), appsOwn) << "what the app set stays until it sets another";
    }
}

} // namespace
