// Start-up: from process start to the search page's first painted frame, against a
// bare Qt Graphics View program (bench/baseline/bare_view.cpp) launched in the same
// run. The app runs with WENDRA_STARTUP_PROBE set, which drops its two fixed waits
// (the splash's 500 ms and its 0.6 s slide) and makes it print
// "first_frame peak_rss_kb=N" once the search page is painted; the bare program
// prints the same line after its first frame. Both run offscreen, alternately, each
// iteration launching one of each; the time is taken from the launch to that line.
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
    double ms = 0;
    double peakRssMb = 0;
    QString error;
};

Launch launch(const QString& program, const QStringList& args, const QProcessEnvironment& env)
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
    static const QRegularExpression line(QStringLiteral("first_frame peak_rss_kb=(\\d+)"));
    QRegularExpressionMatch match;
    while (!(match = line.match(QString::fromLatin1(out))).hasMatch()) {
        if (!process.waitForReadyRead(20000)) {
            result.error
                = QStringLiteral("%1 printed no first frame: %2")
                      .arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
            process.kill();
            process.waitForFinished();
            return result;
        }
        out += process.readAllStandardOutput();
    }
    result.ms = stopwatch.elapsedMs();
    result.peakRssMb = match.captured(1).toDouble() / 1024.0;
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

    // One untimed launch of each warms the page cache for both.
    launch(QStringLiteral(WENDRA_BARE_VIEW_PATH), {}, env);
    launch(QStringLiteral(WENDRA_APP_PATH), appArgs, env);

    std::vector<double> app, bare, appRss, bareRss;
    for (auto _ : state) {
        const Launch b = launch(QStringLiteral(WENDRA_BARE_VIEW_PATH), {}, env);
        const Launch a = launch(QStringLiteral(WENDRA_APP_PATH), appArgs, env);
        if (!a.ok || !b.ok) {
            state.SkipWithError(qPrintable(a.ok ? b.error : a.error));
            return;
        }
        state.SetIterationTime(a.ms / 1000.0);
        app.push_back(a.ms);
        bare.push_back(b.ms);
        appRss.push_back(a.peakRssMb);
        bareRss.push_back(b.peakRssMb);
    }
    state.counters["app_ms"] = median(app);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(app) / median(bare);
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
