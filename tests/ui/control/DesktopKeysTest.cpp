#include "control/Wendra.h"

#include "data/UserData.h"
#include "general/mobile/NativeInput.h"
#include "platform/NativeTextField.h"
#include "platform/ScrollList.h"
#include "ui/control/AppFixture.h"
#include "view/element/list/DefinitionList.h"
#include "view/element/list/WordList.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/WordListPage.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QJsonObject entryOf(const QString& value, const QString& translation)
{
    return { { "word", QJsonObject { { "lang", "sv" }, { "value", value } } },
        { "translation", QJsonArray { QJsonObject { { "value", translation } } } } };
}

// The app in the desktop's window, driven by the keyboard as a user drives it: each key
// goes to the widget with the keyboard focus.
class DesktopKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.writeDictionary({ { "hund", "201" }, { "hus", "202" } },
            { { 201, AppFixture::zlib(entryOf("hund", "dog")) },
                { 202, AppFixture::zlib(entryOf("hus", "house")) } });
        app.database();
        wendra = std::make_unique<Wendra>(app.stage.get(), app.locations, app.device);
        wendra->init();
        wendra->start();
        app.view->show();
        app.view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.view.get()));
        advance(700);
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : app.view.get();
        QTest::keyClick(target, Qt::Key(k), modifiers);
    }
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target
                = QApplication::focusWidget() ? QApplication::focusWidget() : app.view.get();
            QTest::keyClicks(target, QString(c));
        }
    }
    void advance(qint64 ms) { app.device.manualClock.advance(ms); }

    QLineEdit* field() const { return wendra->TEST_wordList()->input()->field()->widget(); }
    ScrollList* searchList() const { return wendra->TEST_wordList()->list()->list(); }
    QString openedTitle() const
    {
        return wendra->TEST_currentPage() == wendra->TEST_definitions()
            ? wendra->TEST_definitions()->wordTitle()
            : QString();
    }

    AppFixture app { QStringLiteral("linux"), 480, true };
    std::unique_ptr<Wendra> wendra;
};

} // namespace

TEST_F(DesktopKeysTest, TypingAnywhereGoesToTheFieldAndEnterOpensTheFirstRow)
{
    ASSERT_FALSE(field()->hasFocus());
    type("hu"); // unpaced: Enter must not open what the field showed before
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->text(), "hu");
    key(Qt::Key_N);
    key(Qt::Key_Return);
    advance(400);
    EXPECT_EQ(openedTitle(), "hund");
    EXPECT_EQ(wendra->TEST_userData()->historyLength(), 1);

    key(Qt::Key_Left, Qt::AltModifier); // the desktop's Back
    advance(200);
    ASSERT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList());
    advance(WordListPage::ACTIVATE_DELAY_MS);
    ASSERT_FALSE(field()->hasFocus());
    key(Qt::Key_Return); // after Back, Enter opens the first row again without a click
    advance(400);
    EXPECT_EQ(openedTitle(), "hund");
    key(Qt::Key_Escape);
    advance(200 + WordListPage::ACTIVATE_DELAY_MS);
    type("s"); // and typing goes on without a click
    EXPECT_EQ(field()->text(), "huns");
}

TEST_F(DesktopKeysTest, UpDownAndEnterOpenTheHighlightedRowFindSelectsTheText)
{
    type("hu");
    advance(200);
    ASSERT_GE(searchList()->data().size(), 3); // hund, hus, hut
    key(Qt::Key_Down); // to the first row, then the second
    key(Qt::Key_Down);
    EXPECT_EQ(searchList()->keyRow(), 1);
    EXPECT_TRUE(searchList()->isRowHighlighted(1));
    const QString second = searchList()->data().at(1)->value("value").toString();
    key(Qt::Key_Enter);
    advance(400);
    EXPECT_EQ(openedTitle(), second);

    key(Qt::Key_Escape);
    advance(200 + WordListPage::ACTIVATE_DELAY_MS);
    field()->deselect();
    app.stage->clearNativeFocus();
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->selectedText(), "hu");
    type("z"); // replaces the selection
    EXPECT_EQ(field()->text(), "z");
}

TEST_F(DesktopKeysTest, OnAnEntryCtrlCCopiesAllAndCtrlDTogglesTheBookmark)
{
    type("hund");
    key(Qt::Key_Return);
    advance(400);
    ASSERT_EQ(openedTitle(), "hund");
    DefinitionPage* page = wendra->TEST_definitions();

    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(app.device.clipboard().text(), page->allEntriesText());
    EXPECT_TRUE(app.device.clipboard().text().contains("dog"));

    const RecordPtr hund = searchList()->data().first();
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(wendra->TEST_userData()->hasBookmark(*hund));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(wendra->TEST_userData()->hasBookmark(*hund));

    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(app.device.exitCalls, 1);
}

TEST_F(DesktopKeysTest, AWordFromTheCommandLineIsTypedAndItsEntriesOpenWhenItIsAHeadword)
{
    wendra->lookUp("hu");
    EXPECT_EQ(field()->text(), "hu");
    EXPECT_EQ(wendra->TEST_currentPage(), wendra->TEST_wordList()); // no headword: the rows only
    EXPECT_EQ(searchList()->data().first()->value("value").toString(), "hund");

    wendra->lookUp("hus");
    advance(400);
    EXPECT_EQ(openedTitle(), "hus");

    wendra->lookUp("hund"); // from the entry page: back to the search page first
    EXPECT_EQ(openedTitle(), "hus");
    advance(200 + 400);
    EXPECT_EQ(openedTitle(), "hund");
    EXPECT_EQ(field()->text(), "hund");
    EXPECT_EQ(wendra->TEST_userData()->historyLength(), 2);
}
