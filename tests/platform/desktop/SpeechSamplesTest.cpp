#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The samples of a 16-bit PCM WAV, or none where the bytes are not one.
QList<qint16> pcmSamples(const QByteArray& wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        // A stream to stdout cannot seek back, so its sizes may be left unset: to the end.
        quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        at += 8;
        if (id != "data") {
            at += size;
            continue;
        }
        const qsizetype available = wav.size() - at;
        const qsizetype bytes = size == 0 || size > quint32(available) ? available : size;
        QList<qint16> samples;
        for (qsizetype i = 0; i + 1 < bytes; i += 2)
            samples.append(qFromLittleEndian<qint16>(wav.constData() + at + i));
        return samples;
    }
    return {};
}

// The speech engine behind the desktop's speech service voices both headword languages:
// each word comes out as audible samples, not silence or an error.
TEST(SpeechSamples, TheEngineVoicesASwedishAndAnEnglishWord)
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed: no speech engine to hear words from";

    struct Case {
        const char* voice;
        const char* word;
    };
    for (const Case c : { Case { "sv", "sjukdom" }, Case { "en-us", "disease" } }) {
        QProcess process;
        process.start(espeak,
            { QStringLiteral("--stdout"), QStringLiteral("-v"), QString::fromLatin1(c.voice),
                QString::fromLatin1(c.word) });
        ASSERT_TRUE(process.waitForFinished(30000)) << c.word;
        ASSERT_EQ(process.exitCode(), 0) << c.word << ": " << process.readAllStandardError().data();
        const QList<qint16> samples = pcmSamples(process.readAllStandardOutput());
        // espeak-ng speaks at 22050 Hz; a word takes well over a tenth of a second.
        EXPECT_GT(samples.size(), 2205) << c.word;
        int loudest = 0;
        for (const qint16 s : samples)
            loudest = std::max(loudest, std::abs(int(s)));
        EXPECT_GT(loudest, 1000) << c.word << " is silent";
    }
}

} // namespace
