#include "Main.h"
#include "control/LookupCommand.h"
#include "control/Wendra.h"
#include "control/services/Config.h"
#include "control/services/TextZoom.h"
#include "data/FileLocations.h"
#include "devtools/PageOpener.h"
#include "devtools/Snapshot.h"
#include "devtools/StartupProbe.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/InstanceLock.h"
#include "platform/desktop/LaunchOptions.h"
#include "platform/desktop/NextFrameAction.h"
#include "platform/desktop/PhoneWindow.h"
#include "platform/desktop/SystemThemeWatch.h"
#include "platform/desktop/ThemeSetting.h"
#include "platform/desktop/WindowPlacement.h"
#include "view/element/icons/BitmapAsset.h"
#include "view/accessible/AccessibleFactory.h"
#include "view/preloader/Preloader.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <cstdio>
#include <memory>

namespace {

// The app in its window, until the window's event loop ends.
int runWindow(int argc, char** argv, const LaunchOptions& options)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimsel Wendra"));
    QApplication::setApplicationVersion(QStringLiteral(WENDRA_VERSION));
    // The launcher entry and icon the desktop shows for the running window.
    QApplication::setDesktopFileName(QStringLiteral("brimsel-wendra"));

    QApplication::setOrganizationName(QStringLiteral("BrimselWendra"));
    QSettings settings;
    const LaunchOptions::Theme theme = ThemeSetting::choose(options.theme(), settings);
    const Palette palette
        = ThemeSetting::paletteFor(theme, QGuiApplication::palette().color(QPalette::Window));
    QApplication::setPalette(palette.widgetPalette());
    SystemThemeWatch themeWatch(theme, palette);
    // Before the window: screen readers may ask for its interface as soon as it exists.
    AccessibleFactory::install();

    FileLocations locations = FileLocations::defaults();
    if (!options.documentsDir().isEmpty())
        locations.documentsDir = options.documentsDir();
    // One window per user store; a picture taken and quit stays out of the way.
    InstanceLock instance(QDir(locations.documentsDir).filePath(QStringLiteral("BrimselWendra")));
    if (options.snapshotFile().isEmpty()) {
        switch (instance.claim(options.word())) {
        case InstanceLock::Claim::Held:
            break;
        case InstanceLock::Claim::HandedOver:
            return 0;
        case InstanceLock::Claim::Unanswered:
            std::fprintf(stderr, "Brimsel Wendra already runs on this user store but does not "
                                 "answer.\n");
            return 1;
        }
    }

    // The screen the app lays itself out for is the window it opens in.
    const QScreen* desktop = QGuiApplication::primaryScreen();
    const QRect available = desktop ? desktop->availableGeometry() : QRect();
    ScreenMetrics screen = options.screen();
    const QSize size = WindowPlacement::startSize(options.sizeGiven()
            ? std::optional<QSize>(QSize(screen.width, screen.height))
            : std::nullopt,
        settings, available, screen.dpi);
    screen.width = size.width();
    screen.height = size.height();

    auto window = std::make_unique<PhoneWindow>(screen);
    WindowPlacement::restorePosition(window.get(), settings, available);
    DesktopDevice device(window.get(), screen);
    Config config(device, options.exportUrl());
    config.setPalette(palette);
    config.setTextZoom(TextZoom::stored(settings));
    window->setBackgroundBrush(palette.background);
    // The metrics follow the window before the pages are laid out again at its size.
    QObject::connect(window.get(), &PhoneWindow::sizeSettled, window.get(),
        [&device](const QSize& size) { device.setScreenSize(size); });
    window->followResizes(device.clock());

    // Drawing the icon from its SVG costs more than half a millisecond; the search
    // page's first frame does not wait for it. Made before the start-up probe, whose
    // watcher, installed later, sees that frame first and reports it first.
    auto* windowIcon = new NextFrameAction(
        window->viewport(),
        [] {
            QApplication::setWindowIcon(QPixmap::fromImage(
                BitmapAsset::loadImage(QStringLiteral(":/assets/logo.svg"))));
        },
        window.get());

    // Timed, the start keeps the splash until its first frame, as every start shows it,
    // and then goes straight on to the search page.
    const bool probe = StartupProbe::requested();
    Preloader::Timing timing;
    if (probe)
        timing.slideMs = 0;
    auto* splash = new Preloader(
        window->stage(), [locations](QObject* parent) { return new Main(locations, parent); },
        device.clock(), timing);
    StartupProbe* startupProbe
        = probe ? new StartupProbe(window->viewport(), window.get()) : nullptr;
    if (startupProbe)
        QObject::connect(
            startupProbe, &StartupProbe::firstFramePainted, splash, &Preloader::endWait);
    if (WindowPlacement::startsMaximized(settings, options.sizeGiven()))
        window->showMaximized();
    else
        window->show();
    // The window manager's frame is known once the window is on screen; a size that
    // fitted the free area may not, framed. The offscreen platform's frame is a
    // pretence, and its pictures keep the size asked.
    if (!options.sizeGiven() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        auto* keepFramed = new NextFrameAction(
            window->viewport(),
            [shown = window.get(), available, minimum = WindowPlacement::minimumSize(screen.dpi)] {
                if (shown->isMaximized() || shown->isFullScreen())
                    return;
                const QRect frame = WindowPlacement::frameWithin(
                    shown->frameGeometry(), shown->geometry(), available, minimum);
                shown->resize(frame.size() - (shown->frameGeometry().size() - shown->size()));
                shown->move(frame.topLeft());
            },
            window.get());
        keepFramed->arm();
    }
    // Where no window manager hands out the keyboard (a kiosk, a bare X server), the
    // app takes it itself; elsewhere the window manager decides as usual.
    window->activateWindow();

    if (!options.snapshotFile().isEmpty())
        new Snapshot(window.get(), options.snapshotFile(), options.snapshotAfterMs(),
            device.clock(), window.get());
    QObject::connect(splash, &Preloader::finished, windowIcon, &NextFrameAction::arm,
        Qt::QueuedConnection);
    if (startupProbe) {
        // Queued: the search page is made current right after the splash has gone.
        QObject::connect(
            splash, &Preloader::finished, startupProbe, &StartupProbe::arm, Qt::QueuedConnection);
        QObject::connect(splash, &Preloader::failed, startupProbe, &StartupProbe::fail);
    }

    auto wendraOf = [splash]() -> Wendra* {
        auto* application = qobject_cast<Main*>(splash->application());
        return application ? application->wendra() : nullptr;
    };
    if (!options.word().isEmpty()) {
        const QString word = options.word();
        QObject::connect(splash, &Preloader::finished, splash, [wendraOf, word] {
            if (Wendra* wendra = wendraOf())
                wendra->lookUp(word);
        });
    }
    QObject::connect(&instance, &InstanceLock::wordHanded, window.get(),
        [wendraOf, shown = window.get()](const QString& word) {
            shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
            shown->show();
            shown->raise();
            shown->activateWindow();
            if (Wendra* wendra = wendraOf(); wendra && !word.isEmpty())
                wendra->lookUp(word);
        });

    QObject::connect(&themeWatch, &SystemThemeWatch::paletteChosen, window.get(),
        [wendraOf, &config, shown = window.get()](const Palette& chosen) {
            QApplication::setPalette(chosen.widgetPalette());
            shown->setBackgroundBrush(chosen.background);
            if (Wendra* wendra = wendraOf())
                wendra->recolour(chosen);
            else
                config.setPalette(chosen); // still starting: the pages to come use it
        });

    if (!options.openPage().isEmpty()) {
        const QString page = options.openPage();
        QObject::connect(splash, &Preloader::finished, splash, [splash, page] {
            auto* application = qobject_cast<Main*>(splash->application());
            QString error;
            if (application && PageOpener::open(application->wendra(), page, &error))
                return;
            std::fprintf(stderr, "%s\n", qPrintable(error));
            QApplication::exit(2);
        });
    }

    const int code = QApplication::exec();
    WindowPlacement::remember(window.get(), settings, options.sizeGiven());
    settings.setValue(QLatin1String(TextZoom::KEY), config.textZoom());
    // The pages go before the device and the Config they use.
    window.reset();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // Read before any application object, so that what prints and quits needs no display.
    const LaunchOptions options = LaunchOptions::parse(LaunchOptions::argumentsOf(argc, argv));
    if (options.helpRequested()) {
        std::fputs(qPrintable(options.helpText()), stdout);
        return 0;
    }
    if (!options.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error()));
        return 2;
    }
    if (options.versionRequested()) {
        std::fputs(qPrintable(options.versionText()), stdout);
        return 0;
    }
    // A look-up from the terminal needs no display, so it runs before any is opened.
    if (LookupCommand::requested(argc, argv))
        return LookupCommand::main(argc, argv);
    return runWindow(argc, argv, options);
}
