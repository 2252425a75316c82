#include "platform/desktop/ToastOverlay.h"
#include "fake/ManualClock.h"

#include <gtest/gtest.h>

#include <QTextDocument>
#include <QWidget>

namespace {

QString shownPlainText(const QLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

class ToastOverlayTest : public ::testing::Test {
protected:
    ToastOverlayTest() { window.resize(480, 800); }
    QWidget window;
    ManualClock clock;
    ToastOverlay toast { &window, clock };
};

} // namespace

TEST_F(ToastOverlayTest, ShortAndLongToastsStayForTheirDurationsOnTheClock)
{
    struct Case {
        bool isShort;
        qint64 duration;
    };
    for (const Case& c : { Case { true, 2000 }, Case { false, 3500 } }) {
        toast.show("Bookmark added.", c.isShort);
        ASSERT_TRUE(toast.isShowing());
        EXPECT_EQ(toast.label()->parentWidget(), &window);
        clock.advance(c.duration - 1);
        EXPECT_TRUE(toast.isShowing()) << c.duration;
        clock.advance(1);
        EXPECT_FALSE(toast.isShowing()) << c.duration;
    }
}

TEST_F(ToastOverlayTest, ANewToastReplacesTheOneShownAndRestartsItsTime)
{
    toast.show("first", false);
    clock.advance(3000);
    toast.show("second", true);
    clock.advance(1000); // past the first toast's end
    EXPECT_TRUE(toast.isShowing());
    EXPECT_EQ(shownPlainText(toast.label()), "second");
    clock.advance(1000);
    EXPECT_FALSE(toast.isShowing());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(ToastOverlayTest, BreakTagIsALineBreakAndOtherMarkupShowsAsTyped)
{
    toast.show("Unable to add bookmark.<br/>SDCard unavailable.", true);
    EXPECT_EQ(shownPlainText(toast.label()), "Unable to add bookmark.\nSDCard unavailable.");

    toast.show("R&B <b>not bold</b> a<c", true);
    EXPECT_EQ(shownPlainText(toast.label()), "R&B <b>not bold</b> a<c");
    EXPECT_EQ(toast.text(), "R&B <b>not bold</b> a<c");
}

TEST(ToastOverlayWithoutWindow, ShowsNothingAndSchedulesNothing)
{
    ManualClock clock;
    ToastOverlay toast(nullptr, clock);
    toast.show("x", true);
    EXPECT_FALSE(toast.isShowing());
    EXPECT_EQ(clock.pendingCount(), 0);
}
