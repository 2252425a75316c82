#include "platform/desktop/DesktopSpeaker.h"

#include "fake/ManualClock.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Heard {
    Speaker::Event event;
    QString language;
};

// A desktop speaker pointed at a speech service that does not exist, as on a server:
// every answer must come, and none may hold up the app thread.
class DesktopSpeakerTest : public ::testing::Test {
protected:
    DesktopSpeakerTest()
        : _address(qgetenv("SPEECHD_ADDRESS"))
    {
        qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/brimsel-wendra-test.sock");
        speaker = std::make_unique<DesktopSpeaker>(clock);
        speaker->setListener([this](Speaker::Event event, const QString& language) {
            heard.append({ event, language });
        });
    }
    ~DesktopSpeakerTest() override
    {
        speaker.reset();
        if (_address.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", _address);
    }

    QByteArray _address;
    ManualClock clock;
    std::unique_ptr<DesktopSpeaker> speaker;
    QList<Heard> heard;
};

TEST_F(DesktopSpeakerTest, WithoutAServiceTheWordEndsInNoVoiceWithoutBlocking)
{
    speaker->speak(QStringLiteral("sjukdom"), QStringLiteral("sv"));
    EXPECT_TRUE(speaker->isBusy());
    EXPECT_TRUE(heard.isEmpty()) << "the engine is asked on its own thread, not in speak()";

    // Far more than the failed connection takes; the answer ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 30000);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0).event, Speaker::Event::NoVoice);
    EXPECT_EQ(heard.at(0).language, "sv");
    EXPECT_FALSE(speaker->isBusy());

    speaker->speak(QStringLiteral("disease"), QStringLiteral("en"));
    QTRY_VERIFY_WITH_TIMEOUT(heard.size() == 2, 30000);
    EXPECT_EQ(heard.at(1).event, Speaker::Event::NoVoice);
    EXPECT_EQ(heard.at(1).language, "en");
}

TEST_F(DesktopSpeakerTest, AnEngineThatDoesNotAnswerInTimeEndsInNoVoiceAndLaterWordsAtOnce)
{
    // The clock moves before the app thread takes any answer from the engine.
    speaker->speak(QStringLiteral("sjukdom"), QStringLiteral("sv"));
    clock.advance(DesktopSpeaker::ANSWER_TIMEOUT_MS - 1);
    EXPECT_TRUE(heard.isEmpty());
    clock.advance(1);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0).event, Speaker::Event::NoVoice);
    EXPECT_FALSE(speaker->isBusy());

    speaker->speak(QStringLiteral("disease"), QStringLiteral("en"));
    ASSERT_EQ(heard.size(), 2) << "a silent engine is not waited on again";
    EXPECT_EQ(heard.at(1).event, Speaker::Event::NoVoice);
    EXPECT_EQ(heard.at(1).language, "en");
}

TEST_F(DesktopSpeakerTest, StopEndsAPendingWordAndItsLateAnswerIsNotPassedOn)
{
    speaker->speak(QStringLiteral("sjukdom"), QStringLiteral("sv"));
    speaker->stop();
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0).event, Speaker::Event::Finished);
    EXPECT_FALSE(speaker->isBusy());
    speaker->stop(); // idle: nothing
    EXPECT_EQ(heard.size(), 1);

    // The engine answers in order, so the stopped word's refusal arrives before this one's.
    speaker->speak(QStringLiteral("disease"), QStringLiteral("en"));
    QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 2, 30000);
    QTest::qWait(0);
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard.at(1).event, Speaker::Event::NoVoice);
    EXPECT_EQ(heard.at(1).language, "en");
}

} // namespace
