// The time from a tap on the speaker button to the voice being heard: from
// Speaker::speak() to the engine's speaking state, through the desktop speaker and the
// system's speech service. The first word includes starting the engine (and, where the
// service is started on demand, the service); the first word after reading has had the
// engine readied when its page showed; the next words reuse it.
//
//   build/bench/speech_bench --benchmark_counters_tabular=true
// Where no speech service answers, each benchmark is skipped with "no speech service".
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopSpeaker.h"
#include "support/BenchMain.h"
#include "support/BenchStats.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

namespace {

constexpr int NO_SERVICE_WAIT_MS = int(DesktopSpeaker::ANSWER_TIMEOUT_MS) + 1000;

// Milliseconds from speak() to Started; none when the word ended otherwise.
std::optional<double> timeToVoice(DesktopSpeaker& speaker, const QString& word, const QString& lang)
{
    QEventLoop loop;
    std::optional<double> heardAfter;
    const Stopwatch stopwatch;
    speaker.setListener([&](Speaker::Event event, const QString&) {
        if (event == Speaker::Event::Started)
            heardAfter = stopwatch.elapsedMs();
        loop.quit();
    });
    speaker.speak(word, lang);
    if (speaker.isBusy()) {
        QTimer::singleShot(NO_SERVICE_WAIT_MS, &loop, &QEventLoop::quit);
        loop.exec();
    }
    speaker.setListener({});
    speaker.stop();
    return heardAfter;
}

// A new speaker each time; `readingMs` after prepare(), or none, before the tap.
void firstWord(
    benchmark::State& state, const char* word, const char* lang, std::optional<int> readingMs)
{
    std::vector<double> times;
    for (auto _ : state) {
        SystemClock clock;
        DesktopSpeaker speaker(clock);
        if (readingMs) {
            speaker.prepare(QString::fromLatin1(lang));
            QEventLoop reading;
            QTimer::singleShot(*readingMs, &reading, &QEventLoop::quit);
            reading.exec();
        }
        const std::optional<double> ms
            = timeToVoice(speaker, QString::fromUtf8(word), QString::fromLatin1(lang));
        if (!ms) {
            state.SkipWithError("no speech service");
            return;
        }
        state.SetIterationTime(*ms / 1000.0);
        times.push_back(*ms);
    }
    state.counters["median_ms"] = median(times);
    state.counters["max_ms"] = percentile(times, 100);
}

void BM_FirstWord(benchmark::State& state, const char* word, const char* lang)
{
    firstWord(state, word, lang, std::nullopt);
}

// As the app does it: the entry page readies the voice when it shows the word, and the
// tap comes after the user has read for 2 s.
void BM_FirstWordAfterReading(benchmark::State& state, const char* word, const char* lang)
{
    firstWord(state, word, lang, 2000);
}

void BM_NextWord(benchmark::State& state, const char* word, const char* lang)
{
    SystemClock clock;
    DesktopSpeaker speaker(clock);
    if (!timeToVoice(speaker, QStringLiteral("start"), QString::fromLatin1(lang))) {
        state.SkipWithError("no speech service");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const std::optional<double> ms
            = timeToVoice(speaker, QString::fromUtf8(word), QString::fromLatin1(lang));
        if (!ms) {
            state.SkipWithError("the speech service stopped answering");
            return;
        }
        state.SetIterationTime(*ms / 1000.0);
        times.push_back(*ms);
    }
    state.counters["median_ms"] = median(times);
    state.counters["p99_ms"] = percentile(times, 99);
}

} // namespace

int main(int argc, char** argv)
{
    BenchMain<QCoreApplication> program(argc, argv);
    for (const auto& [word, lang] :
        { std::pair { "sjukdom", "sv" }, std::pair { "disease", "en" } }) {
        benchmark::RegisterBenchmark(
            (std::string("BM_FirstWord/") + lang).c_str(), BM_FirstWord, word, lang)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("BM_FirstWordAfterReading/") + lang).c_str(),
            BM_FirstWordAfterReading, word, lang)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(
            (std::string("BM_NextWord/") + lang).c_str(), BM_NextWord, word, lang)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    return program.run();
}
