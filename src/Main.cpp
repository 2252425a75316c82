#include "Main.h"

#include "control/Wendra.h"
#include "control/services/Config.h"
#include "platform/DisplaySetup.h"
#include "view/accessible/AccessibleFactory.h"
#include "view/accessible/FocusNavigator.h"

Main::Main(const FileLocations& locations, QObject* parent)
    : Application(parent)
    , _locations(locations)
{ }

void Main::init(Stage* stage)
{
    if (_wendra)
        return;
    DisplaySetup::prepare(stage, true);
    AccessibleFactory::install();
    // The one place the device is fetched: every page and controller is handed its services.
    _wendra = new Wendra(stage, _locations, Config::getInstance()->device(), this);
    auto* focus = new FocusNavigator(stage, this);
    connect(_wendra, &Wendra::pageShown, focus, &FocusNavigator::showPage);
    connect(_wendra, &Wendra::completed, this, &Main::onWendraComplete, Qt::SingleShotConnection);
    connect(_wendra, &Wendra::failed, this, &Main::failed);
    _wendra->init();
}

void Main::onWendraComplete()
{
    // The splash starts its slide first, so the search page is filled beneath it.
    emit completed();
    _wendra->start();
}

Wendra* Main::wendra() const
{
    return _wendra;
}
