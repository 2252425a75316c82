#include "control/services/ConfirmationDialog.h"
#include "control/services/ClearMessage.h"
#include "control/services/Config.h"
#include "fake/FakeDevice.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ConfirmationDialogTest : public ::testing::Test {
protected:
    ConfirmationDialog makeDialog()
    {
        return ConfirmationDialog(
            QStringLiteral("Clear all?"), QStringLiteral("History"), [this] { ++confirms; },
            [this] { ++cancels; });
    }

    FakeDevice device;
    Config config { device };
    int confirms = 0;
    int cancels = 0;
};

TEST_F(ConfirmationDialogTest, BuildingShowsNothingAndShowAsksWithOkThenCancel)
{
    ConfirmationDialog dialog = makeDialog();
    EXPECT_TRUE(device.alerts.isEmpty());
    dialog.show();
    ASSERT_EQ(device.alerts.size(), 1);
    EXPECT_EQ(device.alerts.at(0).title, QStringLiteral("History"));
    EXPECT_EQ(device.alerts.at(0).message, QStringLiteral("Clear all?"));
    EXPECT_EQ(device.alerts.at(0).buttons, (QStringList { "OK", "Cancel" }));
    EXPECT_EQ(confirms + cancels, 0) << "the answer comes later";
}

TEST_F(ConfirmationDialogTest, OnlyOkConfirmsEveryOtherCloseCancels)
{
    struct Case {
        int answer;
        int confirms, cancels;
    };
    for (const Case c :
        { Case { 0, 1, 0 }, Case { 1, 0, 1 }, Case { -1, 0, 1 }, Case { 5, 0, 1 } }) {
        confirms = cancels = 0;
        device.alerts.clear();
        makeDialog().show();
        device.alerts.at(0).answer(c.answer);
        EXPECT_EQ(confirms, c.confirms) << c.answer;
        EXPECT_EQ(cancels, c.cancels) << c.answer;
    }
}

TEST_F(ConfirmationDialogTest, DialogWithoutCallbacksSimplyCloses)
{
    ConfirmationDialog dialog(QStringLiteral("m"), QStringLiteral("t"));
    dialog.show();
    dialog.show();
    // Calling an empty callback would throw std::bad_function_call.
    EXPECT_NO_THROW(device.alerts.at(0).answer(0));
    EXPECT_NO_THROW(device.alerts.at(1).answer(1));
}

TEST_F(ConfirmationDialogTest, ASecondShowUsesReplacedTextsAndAsksAfresh)
{
    ConfirmationDialog dialog = makeDialog();
    dialog.show();
    dialog.setTitle(QStringLiteral("Bookmarks"));
    dialog.setMsg(QStringLiteral("Remove all bookmarks?"));
    dialog.show();
    ASSERT_EQ(device.alerts.size(), 2);
    EXPECT_EQ(device.alerts.at(0).title, QStringLiteral("History"));
    EXPECT_EQ(device.alerts.at(1).title, QStringLiteral("Bookmarks"));
    EXPECT_EQ(device.alerts.at(1).message, QStringLiteral("Remove all bookmarks?"));
    device.alerts.at(1).answer(0);
    device.alerts.at(0).answer(1);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(ConfirmationDialogTest, AnswerArrivingAfterTheDialogIsGoneStillRunsItsCallback)
{
    auto dialog = std::make_unique<ConfirmationDialog>(makeDialog());
    dialog->show();
    dialog.reset();
    device.alerts.at(0).answer(0);
    EXPECT_EQ(confirms, 1);
}

TEST_F(ConfirmationDialogTest, WithoutAnAlertServiceNothingIsAskedOrRun)
{
    device.hasAlert = false;
    makeDialog().show();
    EXPECT_TRUE(device.alerts.isEmpty());
    EXPECT_EQ(confirms + cancels, 0);
}

TEST(ClearMessage, CarriesItsMessageAndTitle)
{
    const ClearMessage message(QStringLiteral("Clear history?"), QStringLiteral("History"));
    EXPECT_EQ(message.msg(), QStringLiteral("Clear history?"));
    EXPECT_EQ(message.title(), QStringLiteral("History"));
}

} // namespace
