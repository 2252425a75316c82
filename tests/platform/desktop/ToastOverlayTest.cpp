#include "platform/desktop/ToastOverlay.h"
#include "fake/ManualClock.h"
#include "platform/desktop/DesktopDevice.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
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
    ToastOverlay toast { &window, clock, 160 };
};

// How many lines of its font the toast's text takes.
int shownLines(const QLabel* label)
{
    const QMargins margins = label->contentsMargins();
    const int textHeight = label->height() - margins.top() - margins.bottom();
    return qRound(qreal(textHeight) / QFontMetricsF(label->font()).lineSpacing());
}

// A phone screen of the same physical size at each density.
struct Density {
    qreal dpi;
    QSize window;
};

class ToastOverlayDensityTest : public ::testing::TestWithParam<Density> {
protected:
    ToastOverlayDensityTest() { window.resize(GetParam().window); }
    QWidget window;
    ManualClock clock;
    ToastOverlay toast { &window, clock, GetParam().dpi };
};

INSTANTIATE_TEST_SUITE_P(PhoneScreens, ToastOverlayDensityTest,
    ::testing::Values(Density { 160, { 480, 800 } }, Density { 320, { 960, 1600 } }));

} // namespace

TEST_P(ToastOverlayDensityTest, TextKeepsItsPhysicalSizeAndASentenceStaysOnOneLine)
{
    const qreal dpi = GetParam().dpi;
    for (const char* sentence :
        { "Unable to access SDCard.", "Word removed.", "All word entries copied to clipboard." }) {
        toast.show(QString::fromLatin1(sentence), true);
        QLabel* label = toast.TEST_label();
        // About a tenth of an inch, as beside the 0.112-inch headwords of the rows.
        const qreal textInches = QFontInfo(label->font()).pixelSize() / dpi;
        EXPECT_GE(textInches, 0.09) << sentence;
        EXPECT_LE(textInches, 0.11) << sentence;
        EXPECT_EQ(shownLines(label), 1) << sentence;
        EXPECT_LE(label->width(), window.width()) << sentence;
        EXPECT_GE(label->x(), 0) << sentence;
    }
}

TEST_P(ToastOverlayDensityTest, TheTextZoomScalesTheTextWhichStillWrapsInsideTheWindow)
{
    const char* sentence = "All word entries copied to clipboard.";
    toast.show(QString::fromLatin1(sentence), true);
    const int normal = QFontInfo(toast.TEST_label()->font()).pixelSize();
    const int normalPadding = toast.TEST_label()->contentsMargins().left();
    for (const qreal zoom : { 2.0, 1.25, 1.0 }) {
        SCOPED_TRACE(zoom);
        toast.setTextZoom(zoom);
        toast.show(QString::fromLatin1(sentence), true);
        QLabel* label = toast.TEST_label();
        EXPECT_NEAR(QFontInfo(label->font()).pixelSize(), normal * zoom, 1);
        EXPECT_NEAR(label->contentsMargins().left(), normalPadding * zoom, 1);
        EXPECT_LE(label->width(), window.width());
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().bottom(), window.height());
    }
    EXPECT_EQ(shownLines(toast.TEST_label()), 1) << "back at its size";
}

TEST_P(ToastOverlayDensityTest, BreakTagGivesTwoLinesAndLongTextWrapsInsideTheWindow)
{
    toast.show("Unable to add bookmark.<br/>SDCard unavailable.", true);
    EXPECT_EQ(shownLines(toast.TEST_label()), 2);

    toast.show(QString("Network error. ").repeated(8), true);
    QLabel* label = toast.TEST_label();
    EXPECT_GE(shownLines(label), 2);
    EXPECT_LE(label->width(), window.width());
    EXPECT_GE(label->x(), 0);
    EXPECT_LE(label->geometry().bottom(), window.height());
}

TEST(DesktopDeviceToast, FollowsTheScreenDensityWithTheNominal72CountedAs160)
{
    struct Case {
        qreal dpi;
        int pixelSize;
    };
    for (const Case& c : { Case { 320, 32 }, Case { 72, 16 }, Case { 160, 16 } }) {
        QWidget window;
        window.resize(480, 800);
        ScreenMetrics metrics;
        metrics.dpi = c.dpi;
        DesktopDevice device(&window, metrics);
        device.toast()->show("Bookmark added.", true);
        QLabel* label = window.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), c.pixelSize) << c.dpi;
    }
}

TEST_F(ToastOverlayTest, ShortAndLongToastsStayForTheirDurationsOnTheClock)
{
    struct Case {
        bool isShort;
        qint64 duration;
    };
    for (const Case& c : { Case { true, 2000 }, Case { false, 3500 } }) {
        toast.show("Bookmark added.", c.isShort);
        ASSERT_TRUE(toast.isShowing());
        EXPECT_EQ(toast.TEST_label()->parentWidget(), &window);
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
    EXPECT_EQ(shownPlainText(toast.TEST_label()), "second");
    clock.advance(1000);
    EXPECT_FALSE(toast.isShowing());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(ToastOverlayTest, BreakTagIsALineBreakAndOtherMarkupShowsAsTyped)
{
    toast.show("Unable to add bookmark.<br/>SDCard unavailable.", true);
    EXPECT_EQ(shownPlainText(toast.TEST_label()), "Unable to add bookmark.\nSDCard unavailable.");

    toast.show("R&B <b>not bold</b> a<c", true);
    EXPECT_EQ(shownPlainText(toast.TEST_label()), "R&B <b>not bold</b> a<c");
    EXPECT_EQ(toast.text(), "R&B <b>not bold</b> a<c");
}

TEST(ToastOverlayWithoutWindow, ShowsNothingAndSchedulesNothing)
{
    ManualClock clock;
    ToastOverlay toast(nullptr, clock, 160);
    toast.show("x", true);
    EXPECT_FALSE(toast.isShowing());
    EXPECT_EQ(clock.pendingCount(), 0);
}
