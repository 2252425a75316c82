#include "platform/NativeTextField.h"
#include "platform/desktop/PhoneWindow.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class NativeTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field.setViewport(QRect(20, 10, 200, 30));
        field.setFont("sans", 17.92);
        field.attach(window.stage());
    }

    static int opaquePixels(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    }

    PhoneWindow window { ScreenMetrics {} };
    NativeTextField field;
};

} // namespace

TEST_F(NativeTextFieldTest, ReportsChangesOnlyForTheUsersEdits)
{
    QSignalSpy changed(&field, &NativeTextField::changed);
    field.assignFocus();
    QTest::keyClicks(field.widget(), "hu");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(field.text(), "hu");

    field.setText("Search word");
    field.setText("");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(field.text(), "");
}

TEST_F(NativeTextFieldTest, SignalsFocusInAndOutAndKeysWithTheirCode)
{
    QSignalSpy in(&field, &NativeTextField::focusIn);
    QSignalSpy out(&field, &NativeTextField::focusOut);
    QSignalSpy keys(&field, &NativeTextField::keyDown);

    field.assignFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }, 2000));
    EXPECT_EQ(in.count(), 1);

    QTest::keyClick(field.widget(), Qt::Key_Return);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Return));

    window.stage()->clearNativeFocus();
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(out.count(), 1);
    // The keyboard still reaches the window's hardware keys.
    EXPECT_TRUE(window.hasFocus());
}

TEST_F(NativeTextFieldTest, APressOnTheFieldMovesTheStagesPointerThereBeforeItReports)
{
    Stage* stage = window.stage();
    QList<QPointF> pointerAtFocusIn;
    QObject::connect(
        &field, &NativeTextField::focusIn, [&] { pointerAtFocusIn << stage->pointerPosition(); });
    QSignalSpy pressed(&field, &NativeTextField::pressed);
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, QPoint(300, 300));

    QTest::mouseClick(field.widget(), Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(pointerAtFocusIn, QList<QPointF> { QPointF(25, 17) });
    EXPECT_EQ(pressed.count(), 0) << "the press that gave the focus is the focus-in";

    QTest::mouseClick(field.widget(), Qt::LeftButton, {}, QPoint(50, 3));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(stage->pointerPosition(), QPointF(70, 13));
    EXPECT_EQ(pointerAtFocusIn.size(), 1);

    // A press on the drawing leaves the keyboard with the field.
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(stage->pointerPosition(), QPointF(300, 300));
}

TEST_F(NativeTextFieldTest, LiesOverTheViewportAndComesAndGoesWithAttachAndVisibility)
{
    QLineEdit* edit = field.widget();
    EXPECT_TRUE(field.isAttached());
    EXPECT_EQ(edit->parentWidget(), window.viewport());
    EXPECT_EQ(edit->geometry(), QRect(20, 10, 200, 30));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->hasFrame());

    field.setVisible(false);
    EXPECT_FALSE(edit->isVisible());
    field.setVisible(true);
    EXPECT_TRUE(edit->isVisible());

    field.setText("hund");
    field.detach();
    EXPECT_FALSE(field.isAttached());
    EXPECT_EQ(edit->parentWidget(), nullptr);
    EXPECT_FALSE(edit->isVisible()); // never a window of its own
    field.assignFocus();
    EXPECT_FALSE(field.hasFocus());

    field.attach(window.stage());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(field.text(), "hund");
    EXPECT_EQ(edit->geometry(), QRect(20, 10, 200, 30));
}

TEST_F(NativeTextFieldTest, GrabsItsViewportIntoATransparentImageOfThatSize)
{
    EXPECT_EQ(opaquePixels(field.grabViewport()), 0); // empty field: nothing but transparency

    field.setText("MMMM");
    field.setTextColor(QColor(0x32, 0x32, 0x32));
    const QImage image = field.grabViewport();
    EXPECT_EQ(image.size(), QSize(200, 30));
    EXPECT_GT(opaquePixels(image), 20);
    EXPECT_EQ(qAlpha(image.pixel(199, 0)), 0); // the background stays see-through

    field.setVisible(false); // the still picture stands in for a hidden field
    EXPECT_GT(opaquePixels(field.grabViewport()), 20);
}
