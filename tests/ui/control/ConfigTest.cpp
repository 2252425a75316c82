#include "control/services/Config.h"

#include "fake/FakeDevice.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

struct Density {
    qreal reported;
    qreal inch, barHeight, small, definition, medium, big;
};

class ConfigDensity : public ::testing::TestWithParam<Density> { };

TEST_P(ConfigDensity, SizesDeriveFromTheReportedDensity)
{
    const Density d = GetParam();
    FakeDevice device;
    device.metrics.dpi = d.reported;
    Config config(device);

    EXPECT_DOUBLE_EQ(config.inch(), d.inch);
    EXPECT_DOUBLE_EQ(config.barHeight(), d.barHeight);
    EXPECT_NEAR(config.smallFontSize(), d.small, 1e-9);
    EXPECT_NEAR(config.definitionFontSize(), d.definition, 1e-9);
    EXPECT_NEAR(config.mediumFontSize(), d.medium, 1e-9);
    EXPECT_NEAR(config.bigFontSize(), d.big, 1e-9);
    EXPECT_EQ(config.searchWordsLimit(), 30);
}

// 72 is the one report taken for the 160 baseline; its neighbours are used as they are.
INSTANTIATE_TEST_SUITE_P(Densities, ConfigDensity,
    ::testing::Values(Density { 72, 160, 64, 14.88, 16, 17.92, 20.8 },
        Density { 160, 160, 64, 14.88, 16, 17.92, 20.8 },
        Density { 320, 320, 128, 29.76, 32, 35.84, 41.6 },
        Density { 71, 71, 28.4, 6.603, 7.1, 7.952, 9.23 },
        Density { 73, 73, 29.2, 6.789, 7.3, 8.176, 9.49 }));

TEST(Config, IsWinWhenTheSystemNameHoldsWinInAnyCase)
{
    FakeDevice device;
    Config config(device);
    const QList<QPair<QString, bool>> cases
        = { { "windows", true }, { "Windows 11", true }, { "WINNT", true }, { "wIn32", true },
              { "linux", false }, { "debian", false }, { "android", false }, { "w-i-n", false } };
    for (const auto& [name, expected] : cases) {
        device.os = name;
        EXPECT_EQ(config.isWin(), expected) << name.toStdString();
    }
}

TEST(Config, SystemMenuHeightIsTheScreenLessTheVisibleHeight)
{
    FakeDevice device;
    device.metrics.height = 800;
    Config config(device);
    EXPECT_DOUBLE_EQ(config.getSystemMenuHeight(760), 40);
    EXPECT_DOUBLE_EQ(config.getSystemMenuHeight(800), 0);
}

TEST(Config, ASecondInstanceIsRefusedAndGetInstanceGivesTheLiveOne)
{
    FakeDevice device;
    Config config(device, QStringLiteral("http://example.invalid/createExport"));
    EXPECT_EQ(Config::getInstance(), &config);
    EXPECT_EQ(config.backendExport(), QStringLiteral("http://example.invalid/createExport"));
    EXPECT_EQ(config.version(), QStringLiteral("1.2"));
    try {
        Config second(device);
        FAIL() << "a second Config was made";
    } catch (const std::logic_error& refusal) {
        EXPECT_STREQ(refusal.what(), "use Config.getInstance()");
    }
    EXPECT_EQ(Config::getInstance(), &config) << "the refusal must not unseat the live one";
}

// Asking with no Config alive is a programming error; it must say so and leave nothing
// behind that would refuse the Config made next.
TEST(Config, GetInstanceWithoutALiveConfigFailsLoudlyAndKeepsNothing)
{
    try {
        Config::getInstance();
        FAIL() << "getInstance() answered without a live Config";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), Config::NO_INSTANCE);
    }
    FakeDevice device;
    std::unique_ptr<Config> config;
    EXPECT_NO_THROW(config = std::make_unique<Config>(device));
    EXPECT_EQ(Config::getInstance(), config.get());
}

} // namespace
