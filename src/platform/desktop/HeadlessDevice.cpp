#include "platform/desktop/HeadlessDevice.h"

#include "platform/desktop/HostSystem.h"

ScreenMetrics HeadlessDevice::screen() const
{
    return HostSystem::primaryScreen();
}

QString HeadlessDevice::osName() const
{
    return HostSystem::osName();
}
