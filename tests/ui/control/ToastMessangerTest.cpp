#include "control/services/ToastMessanger.h"
#include "control/services/Config.h"
#include "fake/FakeDevice.h"

#include <gtest/gtest.h>

namespace {

struct ToastCase {
    void (*show)();
    const char* text;
    bool isShort;
};

const ToastCase TOASTS[] = {
    { &ToastMessanger::userDataError, "Unable to access SDCard.", false },
    { &ToastMessanger::bookmarkAdded, "Bookmark added.", true },
    { &ToastMessanger::bookmarkAddError, "Unable to add bookmark.<br/>SDCard unavailable.", true },
    { &ToastMessanger::bookmarkRemoved, "Bookmark removed.", true },
    { &ToastMessanger::bookmarkRemoveError, "Unable to remove bookmark.<br/>SDCard unavailable.",
        true },
    { &ToastMessanger::wordCopied, "Word copied to clipboard.", true },
    { &ToastMessanger::translationCopied, "Translation copied to clipboard.", true },
    { &ToastMessanger::entryCopied, "Word entry copied to clipboard.", true },
    { &ToastMessanger::entriesCopied, "All word entries copied to clipboard.", true },
    { &ToastMessanger::historyCleared, "History cleared.", true },
    { &ToastMessanger::allBookmarksRemoved, "All bookmarks removed.", true },
    { &ToastMessanger::wordRemoved, "Word removed.", true },
    { &ToastMessanger::networkError, "Network error.", true },
    { &ToastMessanger::serviceError, "Service error. Please try again later.", true },
    { &ToastMessanger::securityError, "Security error.", true },
    { &ToastMessanger::noSwedishVoice, "No voice for Swedish on this device.", true },
    { &ToastMessanger::noEnglishVoice, "No voice for English on this device.", true },
};

TEST(ToastMessanger, EachOperationShowsItsTextWithItsDuration)
{
    FakeDevice device;
    Config config(device);
    for (const auto& c : TOASTS) {
        device.toasts.clear();
        c.show();
        ASSERT_EQ(device.toasts.size(), 1) << c.text;
        EXPECT_EQ(device.toasts.at(0).text, QString::fromUtf8(c.text));
        EXPECT_EQ(device.toasts.at(0).isShort, c.isShort) << c.text;
    }
}

TEST(ToastMessanger, ToastsFollowTheTextZoom)
{
    FakeDevice device;
    Config config(device);
    for (const qreal zoom : { 1.5, 1.0, 2.0 }) {
        config.setTextZoom(zoom);
        ToastMessanger::bookmarkAdded();
        EXPECT_EQ(device.toasts.takeLast().textZoom, zoom);
    }
}

TEST(ToastMessanger, NothingIsShownOnWindowsOrWithoutAToastService)
{
    for (const bool windows : { true, false }) {
        FakeDevice device;
        device.os = windows ? QStringLiteral("Windows 11") : QStringLiteral("android");
        device.hasToast = windows; // each case misses exactly one condition
        Config config(device);
        for (const auto& c : TOASTS)
            c.show();
        EXPECT_TRUE(device.toasts.isEmpty()) << (windows ? "windows" : "no service");
    }
}

} // namespace
