#pragma once

#include "data/FileLocations.h"
#include "view/preloader/Application.h"

#include <QPointer>

class Stage;
class Wendra;

// The application object: prepares the display and starts the application
// controller, which it owns.
class Main : public Application {
    Q_OBJECT
public:
    // The dictionary is read from the installation directory of `locations`, the user
    // store lives under its documents directory. Needs the app's Config.
    explicit Main(const FileLocations& locations, QObject* parent = nullptr);

    // Sets the stage's views up, creates Wendra and starts it up. completed() follows
    // once Wendra has reported its own completion, and Wendra is then started; or
    // failed(message) when it cannot start. Call once.
    void init(Stage* stage) override;

    Wendra* wendra() const;

private:
    void onWendraComplete();

    FileLocations _locations;
    QPointer<Wendra> _wendra;
};
