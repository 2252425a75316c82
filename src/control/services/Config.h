#pragma once

#include "core/SingleInstance.h"
#include "platform/Device.h"
#include "platform/ExportService.h"
#include "platform/Palette.h"

#include <QString>

#ifndef WENDRA_VERSION
#error "WENDRA_VERSION comes from the build (the CMake project's VERSION)"
#endif

// The app-wide settings and the screen metrics every size derives from. One instance
// for the life of the app, made over the Device it runs on; the density is read once.
class Config {
public:
    static constexpr const char* VERSION = WENDRA_VERSION;
    static constexpr const char* NO_INSTANCE
        = "Config.getInstance() without a live Config: make one over the app's Device first";

    // Refused with "use Config.getInstance()" while another instance lives.
    explicit Config(Device& device, const QString& backendExport = ExportService::DEFAULT_URL);

    // The live instance, never null. Throws std::logic_error with NO_INSTANCE when none
    // lives: asking before the app (or a test) made its Config is a programming error.
    static Config* getInstance();

    qreal inch() const { return _inch; }
    // The unit of most layouts: 0.4 inch, grown with a text zoom above 1 so that the
    // bars, menus and strips still hold their text.
    qreal barHeight() const { return _barHeight * qMax<qreal>(1, _textZoom); }
    // The text sizes, each times textZoom().
    qreal smallFontSize() const { return 0.093 * _inch * _textZoom; }
    qreal definitionFontSize() const { return 0.1 * _inch * _textZoom; }
    qreal mediumFontSize() const { return 0.112 * _inch * _textZoom; }
    qreal bigFontSize() const { return 0.13 * _inch * _textZoom; }
    // The user's zoom of the text (1: as designed); pages read it as they are built.
    qreal textZoom() const { return _textZoom; }
    void setTextZoom(qreal zoom) { _textZoom = zoom; }
    int searchWordsLimit() const { return _searchWordsLimit; }
    QString version() const { return QString::fromLatin1(VERSION); }
    QString backendExport() const { return _backendExport; }
    bool isWin() const;

    // Screen height less `visibleHeight`: what the system's bars take from the app.
    qreal getSystemMenuHeight(qreal visibleHeight) const;

    // The colours of every page: the light set unless the app chose another at
    // start-up, before it built any page.
    const Palette& palette() const { return _palette; }
    void setPalette(const Palette& palette) { _palette = palette; }

    // The phone the app runs on: its screen, clock and services.
    Device& device() const { return _device; }

private:
    SingleInstance<Config> _guard;
    Device& _device;
    QString _backendExport;
    qreal _inch;
    qreal _barHeight;
    int _searchWordsLimit = 30;
    qreal _textZoom = 1;
    Palette _palette = Palette::light();
};
