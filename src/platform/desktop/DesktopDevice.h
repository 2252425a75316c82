#pragma once

#include "platform/Device.h"
#include "platform/NetworkModule.h"
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopSaveDialog.h"
#include "platform/desktop/DesktopSpeaker.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DesktopWindowControl.h"
#include "platform/desktop/MailShareSheet.h"
#include "platform/desktop/MessageBoxAlert.h"
#include "platform/desktop/SystemClipboard.h"
#include "platform/desktop/ToastOverlay.h"

#include <QSize>

// The phone as the desktop simulates it over the app's window: the given screen
// metrics, real time, toasts over the window, QMessageBox alerts, QFileDialog to save
// files, sharing by mail, the
// system clipboard and URL handlers, minimising the window, HTTP and the network
// interfaces of this machine, the system's speech engine (started at the first word
// spoken); no vibrator. The window is not owned and may go first; the services then
// do nothing.
class DesktopDevice : public Device {
public:
    DesktopDevice(QWidget* window, const ScreenMetrics& metrics);

    ScreenMetrics screen() const override { return _metrics; }
    // The window's new size is the screen's from now on (the density stays).
    void setScreenSize(const QSize& size)
    {
        _metrics.width = size.width();
        _metrics.height = size.height();
    }
    QString osName() const override;
    Clock& clock() override { return _clock; }
    Clipboard& clipboard() override { return _clipboard; }
    UrlOpener& urlOpener() override { return _urls; }
    WindowControl& window() override { return _window; }
    HttpClient& http() override { return _network; }
    NetworkInterfaces& networkInterfaces() override { return _network; }

    Toast* toast() override { return &_toast; }
    AlertDialog* alert() override { return &_alert; }
    FileSaveDialog* saveDialog() override { return &_saveDialog; }
    ShareSheet* shareSheet() override { return &_share; }
    Vibrator* vibrator() override { return nullptr; }
    Speaker* speaker() override { return &_speaker; }

private:
    ScreenMetrics _metrics;
    SystemClock _clock; // before the toast, which is timed by it
    SystemClipboard _clipboard;
    DesktopUrlOpener _urls;
    DesktopWindowControl _window;
    NetworkModule _network; // loaded at the first request or query
    ToastOverlay _toast;
    MessageBoxAlert _alert;
    DesktopSaveDialog _saveDialog;
    MailShareSheet _share;
    DesktopSpeaker _speaker { _clock };
};
