#pragma once

#include "general/SingleInstance.h"
#include "platform/Device.h"

#include <QString>

// The app-wide settings and the screen metrics every size derives from. One instance
// for the life of the app, made over the Device it runs on; the density is read once.
class Config {
public:
    static constexpr const char* VERSION = "1.2";
    static constexpr const char* NO_INSTANCE
        = "Config.getInstance() without a live Config: make one over the app's Device first";
    static constexpr const char* DEFAULT_BACKEND_EXPORT = "http://127.0.0.1:8765/createExport";

    // Refused with "use Config.getInstance()" while another instance lives.
    explicit Config(Device& device, const QString& backendExport = DEFAULT_BACKEND_EXPORT);

    // The live instance, never null. Throws std::logic_error with NO_INSTANCE when none
    // lives: asking before the app (or a test) made its Config is a programming error.
    static Config* getInstance();

    qreal inch() const { return _inch; }
    qreal barHeight() const { return _barHeight; }
    qreal smallFontSize() const { return 0.093 * _inch; }
    qreal definitionFontSize() const { return 0.1 * _inch; }
    qreal mediumFontSize() const { return 0.112 * _inch; }
    qreal bigFontSize() const { return 0.13 * _inch; }
    int searchWordsLimit() const { return _searchWordsLimit; }
    QString version() const { return QString::fromLatin1(VERSION); }
    QString backendExport() const { return _backendExport; }
    bool isWin() const;

    // Screen height less `visibleHeight`: what the system's bars take from the app.
    qreal getSystemMenuHeight(qreal visibleHeight) const;

    // The phone the app runs on: its screen, clock and services.
    Device& device() const { return _device; }

private:
    SingleInstance<Config> _guard;
    Device& _device;
    QString _backendExport;
    qreal _inch;
    qreal _barHeight;
    int _searchWordsLimit = 30;
};
