#include "control/services/Config.h"

#include "platform/desktop/HeadlessDevice.h"

Config::Config(Device& device, const QString& backendExport)
    : _guard(this, "use Config.getInstance()")
    , _device(device)
    , _backendExport(backendExport)
{
    _inch = device.screen().inch();
    _barHeight = 0.4 * _inch;
}

Config* Config::getInstance()
{
    if (Config* live = SingleInstance<Config>::live())
        return live;
    static HeadlessDevice headless;
    static std::unique_ptr<Config> instance = std::make_unique<Config>(headless);
    return instance.get();
}

bool Config::isWin() const
{
    return _device.osName().toLower().contains(QLatin1String("win"));
}

qreal Config::getSystemMenuHeight(qreal visibleHeight) const
{
    return _device.screen().height - visibleHeight;
}
