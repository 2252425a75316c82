#pragma once

#include "platform/Device.h"
#include "platform/NetworkModule.h"
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DesktopWindowControl.h"
#include "platform/desktop/SystemClipboard.h"

// A device without a window: real time, the primary screen (or the default metrics),
// the system clipboard and URL handlers, HTTP and the network interfaces of this
// machine; no toast, alert, save dialog, share sheet, vibrator or speaker, and a window
// that cannot
// be minimised (exit ends the event loop).
class HeadlessDevice : public Device {
public:
    HeadlessDevice() = default;

    ScreenMetrics screen() const override;
    QString osName() const override;
    Clock& clock() override { return _clock; }
    Clipboard& clipboard() override { return _clipboard; }
    UrlOpener& urlOpener() override { return _urls; }
    WindowControl& window() override { return _window; }
    HttpClient& http() override { return _network; }
    NetworkInterfaces& networkInterfaces() override { return _network; }

    Toast* toast() override { return nullptr; }
    AlertDialog* alert() override { return nullptr; }
    FileSaveDialog* saveDialog() override { return nullptr; }
    ShareSheet* shareSheet() override { return nullptr; }
    Vibrator* vibrator() override { return nullptr; }
    Speaker* speaker() override { return nullptr; }

private:
    SystemClock _clock;
    SystemClipboard _clipboard;
    DesktopUrlOpener _urls;
    DesktopWindowControl _window;
    NetworkModule _network; // loaded at the first request or query
};
