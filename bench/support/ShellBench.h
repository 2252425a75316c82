#pragma once

#include "control/Wendra.h"
#include "control/services/Config.h"
#include "data/Database.h"
#include "fake/FakeDevice.h"
#include "platform/desktop/PhoneWindow.h"
#include "support/BenchDictionary.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

// The app as the UI benchmarks drive it: the phone window (offscreen), a fake phone
// whose clock the benchmark advances, the synthetic dictionary, and Wendra started up
// on them with the search page current and live.
struct ShellBench {
    // False, with the reason in error, when the app does not start. `syntheticDb` is as
    // BenchDictionary::prepare takes it.
    bool start(const QString& syntheticDb = QString())
    {
        if (!dictionary.prepare(syntheticDb)) {
            error = dictionary.error();
            return false;
        }
        config = std::make_unique<Config>(device);
        window = std::make_unique<PhoneWindow>(device.metrics);
        window->show();
        // Frames are painted only once the platform reports the window exposed.
        for (int i = 0; i < 100 && !window->windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        FileLocations locations { dictionary.installDir(), documents.path() };
        db = std::make_unique<Database>(locations);
        wendra = std::make_unique<Wendra>(window->stage(), locations, device);
        bool done = false;
        QObject::connect(wendra.get(), &Wendra::completed, [&done] { done = true; });
        QObject::connect(wendra.get(), &Wendra::failed, [this](const QString& m) { error = m; });
        wendra->init();
        if (!done) {
            if (error.isEmpty())
                error = QStringLiteral("the app did not finish starting up");
            return false;
        }
        wendra->start();
        device.manualClock.advance(1000); // the search field turns live
        return true;
    }

    ~ShellBench()
    {
        // The pages go before the window's stage.
        wendra.reset();
    }

    FakeDevice device;
    BenchDictionary dictionary;
    QTemporaryDir documents;
    std::unique_ptr<Config> config;
    std::unique_ptr<PhoneWindow> window;
    std::unique_ptr<Database> db;
    std::unique_ptr<Wendra> wendra;
    QString error;
};

// The main of a benchmark program over the started app: `body(shell, program)`
// registers the benchmarks and answers program.run(), or program.fail(why). What it
// sets up lives while the benchmarks run.
template <typename Body> int runOverShell(int argc, char** argv, Body body)
{
    if (const int code = BenchDictionary::eachDictionary(argc, argv); code >= 0)
        return code;
    const QString syntheticDb = BenchDictionary::takeFileOption(argc, argv);
    BenchMain<QApplication> program(argc, argv);
    ShellBench shell;
    if (!shell.start(syntheticDb))
        return program.fail(shell.error);
    return body(shell, program);
}
