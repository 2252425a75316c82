#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <type_traits>

// How every benchmark program starts and ends: the Qt application first (a GUI one
// offscreen unless QT_QPA_PLATFORM says otherwise), then Google Benchmark's options,
// and at the end the benchmarks those options pick. Make it in main() before whatever
// the benchmarks set up, so that all of that goes before the application.
template <typename Application> class BenchMain {
public:
    // argc and argv must outlive this object, as Qt requires.
    BenchMain(int& argc, char** argv)
        : _app(platformChosen(argc), argv)
    {
        benchmark::Initialize(&argc, argv);
    }

    // Runs the registered benchmarks the options pick; returns the program's exit code.
    int run()
    {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    // Says on stderr why the program cannot run; returns the program's exit code.
    static int fail(const QString& why)
    {
        std::fprintf(
            stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(why));
        return 1;
    }

private:
    static int& platformChosen(int& argc)
    {
        if (std::is_base_of_v<QGuiApplication,
                Application> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    Application _app;
};
