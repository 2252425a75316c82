#pragma once

#include "platform/Palette.h"
#include "platform/desktop/LaunchOptions.h"

#include <QObject>

// Keeps the `system` theme following the platform while the app runs: a change of the
// application palette or of the platform's theme chooses the light or dark set again
// from the window colour, and a set other than the one in use is reported. The `light`
// and `dark` themes never change. Watches the application object from construction.
class SystemThemeWatch : public QObject {
    Q_OBJECT
public:
    // `current` is the set the app started in (ThemeSetting::paletteFor of `theme`).
    SystemThemeWatch(LaunchOptions::Theme theme, const Palette& current, QObject* parent = nullptr);

    const Palette& palette() const { return _current; }

signals:
    // The app should draw in `palette` from now on (its widgets, its pages).
    void paletteChosen(const Palette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QColor& window);
    // The window colour of the platform's own palette, which the app's palette hides.
    QColor platformWindowColour();

    LaunchOptions::Theme _theme;
    Palette _current;
    bool _readingPlatform = false;
};
