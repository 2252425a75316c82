#include "control/services/Config.h"
#include "control/services/ShareDialog.h"
#include "control/services/Vibrate.h"
#include "fake/FakeDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(ShareDialog, SubjectIsThePrefixDirectlyFollowedByTheWord)
{
    FakeDevice device;
    Config config(device);
    ShareDialog(device.shareSheet()).shareWord(QStringLiteral("hund"), QStringLiteral("hund\ndog"));
    ASSERT_EQ(device.shares.size(), 1);
    EXPECT_EQ(device.shares.at(0).subject, QStringLiteral("Brimsel Wendra word: hund"));
    EXPECT_EQ(device.shares.at(0).body, QStringLiteral("hund\ndog"));
    EXPECT_EQ(device.shares.at(0).chooserTitle, QStringLiteral("Share word"));
}

TEST(ShareDialog, DoesNothingOnWindowsOrWithoutAShareSheet)
{
    for (const bool windows : { true, false }) {
        FakeDevice device;
        device.os = windows ? QStringLiteral("WINDOWS") : QStringLiteral("android");
        device.hasShare = windows;
        Config config(device);
        ShareDialog(device.shareSheet()).shareWord(QStringLiteral("hund"), QStringLiteral("dog"));
        EXPECT_TRUE(device.shares.isEmpty()) << (windows ? "windows" : "no sheet");
    }
}

TEST(Vibrate, BuzzesFor26MsWhereTheresAVibratorAndOtherwiseDoesNothing)
{
    FakeDevice device;
    Config config(device);
    Vibrate::start();
    EXPECT_TRUE(device.vibrations.isEmpty());
    device.hasVibrator = true;
    Vibrate::start();
    EXPECT_EQ(device.vibrations, QList<int> { 26 });
}

} // namespace
