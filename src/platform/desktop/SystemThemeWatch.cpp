#include "platform/desktop/SystemThemeWatch.h"

#include "platform/desktop/ThemeSetting.h"

#include <QEvent>
#include <QGuiApplication>

SystemThemeWatch::SystemThemeWatch(
    LaunchOptions::Theme theme, const Palette& current, QObject* parent)
    : QObject(parent)
    , _theme(theme)
    , _current(current)
{
    if (_theme == LaunchOptions::Theme::System && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool SystemThemeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (_readingPlatform)
        return false;
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance())
        choose(QGuiApplication::palette().color(QPalette::Window));
    // The platform tells its windows; the app's palette, set in full, hides the change.
    else if (event->type() == QEvent::ThemeChange && watched->isWindowType())
        choose(platformWindowColour());
    return false;
}

void SystemThemeWatch::choose(const QColor& window)
{
    // The app's own palette says its set through its window colour, so setting it
    // comes back here as no change.
    const Palette chosen = ThemeSetting::paletteFor(_theme, window);
    if (chosen.isDark == _current.isDark)
        return;
    _current = chosen;
    emit paletteChosen(_current);
}

QColor SystemThemeWatch::platformWindowColour()
{
    // An empty palette resolves to the platform's; the app's goes back at once.
    const QPalette app = QGuiApplication::palette();
    _readingPlatform = true;
    QGuiApplication::setPalette(QPalette());
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    QGuiApplication::setPalette(app);
    _readingPlatform = false;
    return window;
}
