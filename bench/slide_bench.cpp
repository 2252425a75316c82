// One frame of a page slide, rendered offscreen: the search page with a full result
// list sliding out while a framed page slides in, as the page container moves them.
// Each iteration advances the clock by one animation frame (16 ms), which moves the
// container, and repaints the whole phone window; a finished slide is followed by the
// slide back, outside the timing.
//
//   build/bench/slide_bench --benchmark_counters_tabular=true
// The dictionary: WENDRA_SYNTHETIC_DB=FILE, else one is generated (see BenchDictionary.h).
#include "ShellBench.h"

#include "platform/Tween.h"
#include "view/pages/SimplePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void BM_SlideFrame(benchmark::State& state, ShellBench* shell)
{
    Wendra* wendra = shell->wendra.get();
    SimplePage page(wendra->width(), wendra);
    QWidget* viewport = shell->window->viewport();
    std::vector<double> frames;
    QElapsedTimer clock;
    bool forward = true;
    for (auto _ : state) {
        if (!wendra->isTweening()) {
            if (forward)
                wendra->tweenForward(&page, 0);
            else
                wendra->goBack();
            forward = !forward;
        }
        clock.start();
        shell->device.manualClock.advance(Tween::FRAME_MS);
        viewport->repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000.0);
        frames.push_back(ms);
    }
    // Leave the search page current for whatever runs next.
    shell->device.manualClock.advance(1000);
    if (wendra->currentPage() == &page) {
        wendra->goBack();
        shell->device.manualClock.advance(1000);
    }
    state.counters["p50_ms"] = percentile(frames, 50);
    state.counters["p99_ms"] = percentile(frames, 99);
    state.counters["max_ms"] = percentile(frames, 100);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    ShellBench shell;
    if (!shell.start()) {
        std::fprintf(stderr, "slide_bench: %s\n", qPrintable(shell.error));
        return 1;
    }
    benchmark::RegisterBenchmark("BM_SlideFrame", BM_SlideFrame, &shell)
        ->Iterations(1000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
