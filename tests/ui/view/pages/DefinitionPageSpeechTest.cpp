/*
 * Taps the speaker button of the entry page and checks what a fake device was asked to say, in
 * which language, and how the button looks meanwhile. A word is opened by setting the title and
 * then the entry data; a tap asks the device's speaker to speak, and the fake records the request,
 * the voices readied and the toasts. The tests steer the fake through its flags, such as the
 * languages without a voice, and end the speech themselves with finishSpeech().
 */
#include "view/pages/DefinitionPage.h"

#include "ui/support/UiStage.h"
#include "view/element/buttons/OptionsButton.h"
#include "view/element/buttons/SpeakerButton.h"
#include "view/element/component/OptionsMenu.h"
#include "view/pages/DefinitionController.h"

#include <gtest/gtest.h>

namespace {

// Satisfies the page's need for a controller and ignores its calls, as these tests look at the
// device alone.
class SilentController : public DefinitionController {
public:
    void onBackButtonClick() override { }
    void onAddBookmark(const RecordPtr&) override { }
    void onRemoveBookmark(const RecordPtr&) override { }
    void share(const QString&, const QString&) override { }
    void copyWordToClipboard(const QString&) override { }
    void copyTranslationToClipboard(const QString&) override { }
    void copyEntryToClipboard(const QString&) override { }
    void copyAllEntriesToClipboard(const QString&) override { }
};

QJsonObject entry(const QString& lang, const QString& value)
{
    // Holds just what speech reads from an entry: the headword and its language, nested under
    // "word".
    return QJsonObject { { "word", QJsonObject { { "lang", lang }, { "value", value } } } };
}

// The entry page on a stage whose fake device records every word spoken.
class DefinitionPageSpeechTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.add(container);
        page = new DefinitionPage(480, &controller, ui.clock(), ui.device.speaker());
        page->setParentItem(container);
        ui.view.activateWindow();
        // A failed assertion in SetUp() keeps the test body from running, so no test taps a window
        // that is not active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.view));
    }

    // Opens `headword` as a tap on a search row of `lang` would.
    void open(const QString& headword, const QString& lang)
    {
        // The title comes first, then the data, the order in which the tests open a word
        // throughout.
        page->displayTitle(headword);
        page->showDefinitionData({ entry(lang, headword) },
            makeRecord(
                { { "id", 1 }, { "word_ids", "1" }, { "value", headword }, { "lang", lang } }));
    }
    SpeakerButton* button() const { return page->TEST_speakerButton(); }
    void tapSpeaker() { ui.tap(button()->stageBounds().center()); }
    QStringList spokenTexts() const
    {
        QStringList texts;
        for (const FakeDevice::Spoken& s : ui.device.spoken)
            texts << s.text;
        return texts;
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const FakeDevice::ToastShown& t : ui.device.toasts)
            texts << t.text;
        return texts;
    }

    UiStage ui; // 480 x 800 at 160 dpi: bar height 64
    DisplayContainer* container = new DisplayContainer;
    SilentController controller;
    DefinitionPage* page = nullptr;
};

TEST_F(DefinitionPageSpeechTest, TheButtonSitsInTheBarLeftOfTheOptionsButton)
{
    open("hund", "sv");
    ASSERT_NE(button(), nullptr);
    const QRectF speaker = button()->stageBounds();
    const QRectF options = page->TEST_displayedMenu()->optionsButton()->stageBounds();
    EXPECT_DOUBLE_EQ(button()->side(), 64);
    EXPECT_DOUBLE_EQ(speaker.top(), 0);
    EXPECT_LE(speaker.bottom(), 64);
    EXPECT_LE(speaker.right(), options.left());
    // The gap to the options button must be smaller than one bar height of 64 px.
    EXPECT_GT(speaker.right(), options.left() - 64) << "beside it, not far off";
}

TEST_F(DefinitionPageSpeechTest, EachHeadwordIsSpokenInItsOwnLanguageAsPlainText)
{
    struct Case {
        QString headword, lang, spoken;
    };
    // A headword may carry markup. The spoken text loses the tags, has its entities decoded and is
    // trimmed: "<b> sj</b>ukdom" becomes " sjukdom" and then "sjukdom", while "&amp;" is read as
    // "&". Plain apostrophes stay as they are.
    const Case cases[] = {
        { "sjukdom", "sv", "sjukdom" },
        { "disease", "en", "disease" },
        { "<b> sj</b>ukdom", "sv", "sjukdom" }, // a search row's marked prefix
        { "fish &amp; <i>chips</i>", "en", "fish & chips" },
        { "rock 'n' roll", "en", "rock 'n' roll" },
    };
    for (const Case& c : cases) {
        open(c.headword, c.lang);
        // Drops the previous case's record, so that the size of 1 below belongs to this tap.
        ui.device.spoken.clear();
        tapSpeaker();
        ASSERT_EQ(ui.device.spoken.size(), 1) << qPrintable(c.headword);
        EXPECT_EQ(ui.device.spoken.at(0).text, c.spoken);
        EXPECT_EQ(ui.device.spoken.at(0).language, c.lang) << qPrintable(c.headword);
        // Leaves the device silent for the next case; a tap during speech would stop it and say
        // nothing.
        ui.device.finishSpeech();
    }
    EXPECT_TRUE(ui.device.toasts.isEmpty());
}

TEST_F(DefinitionPageSpeechTest, ShowingAWordReadiesItsVoiceBeforeAnyTapAndSpeaksNothing)
{
    open("sjukdom", "sv");
    open("disease", "en");
    // One voice is readied for each word opened, in the order of opening.
    EXPECT_EQ(ui.device.prepared, (QStringList { "sv", "en" }));
    EXPECT_TRUE(ui.device.spoken.isEmpty());

    ui.device.prepared.clear();
    open("Hund", "de");
    EXPECT_TRUE(ui.device.prepared.isEmpty()) << "no voice is readied for a language not spoken";
}

TEST_F(DefinitionPageSpeechTest, ARowWithoutALanguageSpeaksInItsFirstEntrysLanguage)
{
    page->displayTitle("hund");
    // The record has no "lang", so the language has to come from the entry's own word.
    page->showDefinitionData({ entry("sv", "hund") }, makeRecord({ { "value", "hund" } }));
    tapSpeaker();
    ASSERT_EQ(ui.device.spoken.size(), 1);
    EXPECT_EQ(ui.device.spoken.at(0).language, "sv");
}

TEST_F(DefinitionPageSpeechTest, ATapWhileSpeakingStopsAndTheNextSpeaksAgain)
{
    open("sjukdom", "sv");
    tapSpeaker();
    ASSERT_TRUE(ui.device.isSpeaking());
    ui.advance(100);
    tapSpeaker();
    EXPECT_FALSE(ui.device.isSpeaking());
    // The second tap is taken as a stop because the device is still speaking; it adds a stop and
    // no new request.
    EXPECT_EQ(ui.device.speechStops, 1);
    EXPECT_EQ(spokenTexts(), QStringList { "sjukdom" }) << "the second tap only stops";

    tapSpeaker();
    EXPECT_TRUE(ui.device.isSpeaking());
    EXPECT_EQ(spokenTexts(), (QStringList { "sjukdom", "sjukdom" }));
}

TEST_F(DefinitionPageSpeechTest, ANewHeadwordStopsTheSpeechOfTheLast)
{
    open("sjukdom", "sv");
    tapSpeaker();
    open("disease", "en");
    // Opening a word ends the running speech, which is why the next tap speaks "disease" at once
    // instead of being used up as a stop.
    EXPECT_FALSE(ui.device.isSpeaking());
    tapSpeaker();
    EXPECT_EQ(spokenTexts(), (QStringList { "sjukdom", "disease" }));
}

TEST_F(DefinitionPageSpeechTest, NoVoiceToastsOnceAndDisablesTheButtonForThatLanguage)
{
    ui.device.voicelessLanguages = { "sv" };
    open("sjukdom", "sv");
    ASSERT_FALSE(button()->isDisabled()) << "nothing is asked of the engine before a tap";
    tapSpeaker();
    EXPECT_EQ(toastTexts(), QStringList { "No voice for Swedish on this device." });
    EXPECT_TRUE(button()->isDisabled());
    // The dimming is applied to the button's content, not to the button itself.
    EXPECT_DOUBLE_EQ(button()->content()->opacity(), 0.3);

    tapSpeaker();
    // The fake records a request even when it has no voice for it, so the first tap left one
    // record and the disabled button must add none.
    EXPECT_EQ(ui.device.spoken.size(), 1) << "a disabled button asks nothing";

    open("disease", "en");
    EXPECT_FALSE(button()->isDisabled()) << "English still has a voice";
    tapSpeaker();
    EXPECT_EQ(ui.device.spoken.last().text, "disease");
    ui.device.finishSpeech();

    // The missing voice is remembered by language, not by word: another Swedish headword finds the
    // button disabled before any tap.
    open("hund", "sv");
    EXPECT_TRUE(button()->isDisabled());
    tapSpeaker();
    EXPECT_EQ(toastTexts().size(), 1) << "the toast is shown once";
}

TEST_F(DefinitionPageSpeechTest, NoEnglishVoiceSaysSoInItsOwnToast)
{
    ui.device.voicelessLanguages = { "en" };
    open("disease", "en");
    tapSpeaker();
    EXPECT_EQ(toastTexts(), QStringList { "No voice for English on this device." });
    EXPECT_TRUE(button()->isDisabled());
}

TEST_F(DefinitionPageSpeechTest, WithoutASpeakerOrASpeakableLanguageTheButtonIsDisabled)
{
    open("hund", " "); // a stored word whose language is not known
    EXPECT_TRUE(button()->isDisabled());
    tapSpeaker();
    // Neither speech nor a toast: with no known language there is no voice to report as missing.
    EXPECT_TRUE(ui.device.spoken.isEmpty());
    EXPECT_TRUE(ui.device.toasts.isEmpty());
}

TEST(DefinitionPageSpeech, ADeviceWithoutASpeakerShowsTheButtonDisabled)
{
    UiStage ui;
    // Set before the page is built, since the page is handed its speaker in the constructor.
    ui.device.hasSpeaker = false;
    SilentController controller;
    auto* container = ui.add(new DisplayContainer);
    auto* page = new DefinitionPage(480, &controller, ui.clock(), ui.device.speaker());
    page->setParentItem(container);
    page->displayTitle("hund");
    page->showDefinitionData(
        { entry("sv", "hund") }, makeRecord({ { "value", "hund" }, { "lang", "sv" } }));
    ASSERT_NE(page->TEST_speakerButton(), nullptr);
    EXPECT_TRUE(page->TEST_speakerButton()->isDisabled());
}

} // namespace

TEST_F(DefinitionPageSpeechTest, TheButtonBlinksFromTheTapUntilTheVoiceIsHeard)
{
    // Makes the fake hold back the news that the voice is heard until startHeardSpeech() is
    // called, which stretches the starting phase.
    ui.device.speechHeardAtOnce = false;
    open("hund", "sv");
    tapSpeaker();
    ASSERT_EQ(spokenTexts(), QStringList { "hund" });
    EXPECT_TRUE(button()->isStarting());
    QList<qreal> seen;
    for (int i = 0; i < 4; ++i) {
        // One blink period per step, so the opacity alternates: dim, full, dim, full.
        ui.device.manualClock.advance(SpeakerButton::BLINK_MS);
        seen << button()->opacity();
    }
    EXPECT_EQ(seen, (QList<qreal> { SpeakerButton::BLINK_OPACITY, 1, SpeakerButton::BLINK_OPACITY, 1 }));

    // One more period leaves the button dim, so the full opacity checked below must come from the
    // voice being heard and not from the blink's own turn.
    ui.device.manualClock.advance(SpeakerButton::BLINK_MS);
    ui.device.startHeardSpeech();
    EXPECT_FALSE(button()->isStarting());
    EXPECT_EQ(button()->opacity(), 1);
    ui.device.manualClock.advance(10 * SpeakerButton::BLINK_MS);
    EXPECT_EQ(button()->opacity(), 1) << "no blinking once heard";

    // Ends the speech first, or the next tap would stop it instead of starting a new one.
    ui.device.finishSpeech();
    ui.device.speechHeardAtOnce = true;
    tapSpeaker(); // a voice heard at once never blinks
    ui.device.manualClock.advance(SpeakerButton::BLINK_MS);
    EXPECT_FALSE(button()->isStarting());
    EXPECT_EQ(button()->opacity(), 1);
}
