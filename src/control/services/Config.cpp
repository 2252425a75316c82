#include "control/services/Config.h"

#include <stdexcept>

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
    Config* live = SingleInstance<Config>::live();
    if (!live)
        throw std::logic_error(NO_INSTANCE);
    return live;
}

bool Config::isWin() const
{
    return _device.osName().toLower().contains(QLatin1String("win"));
}

qreal Config::getSystemMenuHeight(qreal visibleHeight) const
{
    return _device.screen().height - visibleHeight;
}
