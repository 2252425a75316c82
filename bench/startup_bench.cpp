// Start-up: from process start to the window's first painted frame, against a bare Qt
// Graphics View program (bench/baseline/bare_view.cpp) launched in the same run. The
// app runs with WENDRA_STARTUP_PROBE set: it prints "first_frame peak_rss_kb=N" once its
// first frame (the splash, with its picture, as every start shows it) is painted, then
// ends the splash's wait at once, drops its slide and prints "search_page
// peak_rss_kb=N" once the search page is painted. The bare program prints the first
// line after its first frame. Both run offscreen, alternately, each iteration launching
// one of each; the times are taken from the launch to each line. The peak memory is
// the app's at the search page against the bare program's.
//
// Needs the dictionary the build makes (build/share/brimsel-wendra). Run:
//   build/bench/startup_bench --benchmark_counters_tabular=true
#include "support/BenchMain.h"
#include "support/BenchStats.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct Launch {
    bool ok = false;
    std::vector<double> ms; // from the launch to each line awaited, in their order
    double peakRssMb = 0; // on the last line
    QString error;
};

// Starts `program` and waits for the lines named `events` ("EVENT peak_rss_kb=N"), in
// that order.
Launch launch(const QString& program, const QStringList& args, const QProcessEnvironment& env,
    const QStringList& events)
{
    Launch result;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const Stopwatch stopwatch;
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        result.error = QStringLiteral("cannot start %1").arg(program);
        return result;
    }
    QByteArray out;
    for (const QString& event : events) {
        const QRegularExpression line(QStringLiteral("%1 peak_rss_kb=(\\d+)\n").arg(event));
        QRegularExpressionMatch match;
        while (!(match = line.match(QString::fromLatin1(out))).hasMatch()) {
            if (!process.waitForReadyRead(20000)) {
                result.error = QStringLiteral("%1 printed no %2: %3")
                                   .arg(program, event,
                                       QString::fromLocal8Bit(process.readAllStandardError()));
                process.kill();
                process.waitForFinished();
                return result;
            }
            out += process.readAllStandardOutput();
        }
        result.ms.push_back(stopwatch.elapsedMs());
        result.peakRssMb = match.captured(1).toDouble() / 1024.0;
    }
    result.ok = true;
    process.waitForFinished(10000);
    return result;
}

void BM_StartupToFirstFrame(benchmark::State& state)
{
    QTemporaryDir documents;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("WENDRA_STARTUP_PROBE"), QStringLiteral("1"));
    const QStringList appArgs { QStringLiteral("--documents"), documents.path() };

    const QString bareView = QStringLiteral(WENDRA_BARE_VIEW_PATH);
    const QString wendra = QStringLiteral(WENDRA_APP_PATH);
    const QStringList bareEvents { QStringLiteral("first_frame") };
    const QStringList appEvents { QStringLiteral("first_frame"), QStringLiteral("search_page") };

    // One untimed launch of each warms the page cache for both.
    launch(bareView, {}, env, bareEvents);
    launch(wendra, appArgs, env, appEvents);

    std::vector<double> app, search, bare, appRss, bareRss;
    for (auto _ : state) {
        const Launch b = launch(bareView, {}, env, bareEvents);
        const Launch a = launch(wendra, appArgs, env, appEvents);
        if (!a.ok || !b.ok) {
            state.SkipWithError(qPrintable(a.ok ? b.error : a.error));
            return;
        }
        state.SetIterationTime(a.ms.front() / 1000.0);
        app.push_back(a.ms.front());
        search.push_back(a.ms.back());
        bare.push_back(b.ms.front());
        appRss.push_back(a.peakRssMb);
        bareRss.push_back(b.peakRssMb);
    }
    state.counters["app_ms"] = median(app);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(app) / median(bare);
    state.counters["search_page_ms"] = median(search);
    state.counters["search_ratio"] = median(search) / median(bare);
    state.counters["app_peak_MB"] = median(appRss);
    state.counters["bare_peak_MB"] = median(bareRss);
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchMain<QCoreApplication> program(argc, argv);
    return program.run();
}
