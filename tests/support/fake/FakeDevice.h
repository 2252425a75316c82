#pragma once

#include "fake/ManualClock.h"
#include "platform/AlertDialog.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/FileSaveDialog.h"
#include "platform/NetworkInterfaces.h"
#include "platform/NetworkModule.h"
#include "platform/ShareSheet.h"
#include "platform/Speaker.h"
#include "platform/Toast.h"
#include "platform/UrlOpener.h"
#include "platform/Vibrator.h"
#include "platform/WindowControl.h"

#include <QList>
#include <QSet>
#include <QUrl>

// A phone for tests: a manual clock, and services that record what they were asked.
// Each optional service can be switched off to act as missing. HTTP is real (tests
// talk to servers of their own on loopback) unless a test puts another client in
// `httpClient`, also after http() was handed out; the network interfaces are the list
// in `interfaces`.
class FakeDevice : public Device {
public:
    struct ToastShown {
        QString text;
        bool isShort;
        qreal textZoom = 1; // as the app had set it for the toast
    };
    struct AlertAsked {
        QString title, message;
        QStringList buttons;
        AlertDialog::Answer answer;
    };
    struct SaveAsked {
        QString title, fileName;
        QStringList types;
        FileSaveDialog::Answer answer;
    };
    struct ShareAsked {
        QString subject, body, chooserTitle;
    };
    struct Spoken {
        QString text, language;
    };

    ScreenMetrics metrics;
    QString os = QStringLiteral("linux");
    bool hasToast = true, hasAlert = true, hasShare = true, hasVibrator = false;
    bool hasSaveDialog = true;
    bool hasSpeaker = true;
    // False: speak() is heard only at startHeardSpeech(), as with an engine slow to start.
    bool speechHeardAtOnce = true;
    // Languages the fake speaker has no voice for: speaking one answers NoVoice at once.
    QSet<QString> voicelessLanguages;
    bool windowCanMinimize = true;

    QList<ToastShown> toasts;
    QList<AlertAsked> alerts;
    // The save dialogs asked; a test answers one through its `answer`.
    QList<SaveAsked> saveDialogs;
    QList<ShareAsked> shares;
    QList<int> vibrations;
    QList<Spoken> spoken; // every speak() asked, voiced or not
    int speechStops = 0;
    QStringList prepared; // the languages the speaker was asked to get ready
    QList<QUrl> openedUrls;
    int minimizeCalls = 0, exitCalls = 0;

    ManualClock manualClock;

    // No list at all when false, as when the system cannot tell.
    bool interfacesListed = true;
    QList<NetworkInterfaces::Interface> interfaces { { QStringLiteral("wlan0"), true } };
    int interfaceQueries = 0;
    NetworkModule realHttp { QStringLiteral(WENDRA_NETWORK_MODULE) }; // the one the build made
    HttpClient* httpClient = &realHttp;

    ScreenMetrics screen() const override { return metrics; }
    QString osName() const override { return os; }
    Clock& clock() override { return manualClock; }
    Clipboard& clipboard() override { return _clipboard; }
    UrlOpener& urlOpener() override { return _urls; }
    WindowControl& window() override { return _window; }
    HttpClient& http() override { return _http; }
    NetworkInterfaces& networkInterfaces() override { return _interfaces; }
    Toast* toast() override { return hasToast ? &_toast : nullptr; }
    AlertDialog* alert() override { return hasAlert ? &_alert : nullptr; }
    FileSaveDialog* saveDialog() override { return hasSaveDialog ? &_saveDialog : nullptr; }
    ShareSheet* shareSheet() override { return hasShare ? &_share : nullptr; }
    Vibrator* vibrator() override { return hasVibrator ? &_vibrator : nullptr; }
    Speaker* speaker() override { return hasSpeaker ? &_speaker : nullptr; }

    // The speech asked for is heard now (with speechHeardAtOnce false).
    void startHeardSpeech() { _speaker.tell(Speaker::Event::Started, _speaker.language); }
    // The speech in progress comes to its end by itself.
    void finishSpeech() { _speaker.end(); }
    bool isSpeaking() const { return _speaker.busy; }

private:
    struct FakeToast : Toast {
        FakeDevice& d;
        explicit FakeToast(FakeDevice& dev)
            : d(dev)
        { }
        void show(const QString& text, bool isShort) override
        {
            d.toasts.append({ text, isShort, textZoom });
        }
        void setTextZoom(qreal zoom) override { textZoom = zoom; }
        qreal textZoom = 1;
    } _toast { *this };
    struct FakeAlert : AlertDialog {
        FakeDevice& d;
        explicit FakeAlert(FakeDevice& dev)
            : d(dev)
        { }
        void ask(const QString& t, const QString& m, const QStringList& b, Answer a) override
        {
            d.alerts.append({ t, m, b, a });
        }
    } _alert { *this };
    struct FakeSaveDialog : FileSaveDialog {
        FakeDevice& d;
        explicit FakeSaveDialog(FakeDevice& dev)
            : d(dev)
        { }
        void ask(const QString& t, const QString& f, const QStringList& types, Answer a) override
        {
            d.saveDialogs.append({ t, f, types, a });
        }
    } _saveDialog { *this };
    struct FakeShare : ShareSheet {
        FakeDevice& d;
        explicit FakeShare(FakeDevice& dev)
            : d(dev)
        { }
        void share(const QString& s, const QString& b, const QString& c) override
        {
            d.shares.append({ s, b, c });
        }
    } _share { *this };
    struct FakeVibrator : Vibrator {
        FakeDevice& d;
        explicit FakeVibrator(FakeDevice& dev)
            : d(dev)
        { }
        void vibrate(int ms) override { d.vibrations.append(ms); }
    } _vibrator { *this };
    // Starts speaking at once and speaks until stopped or finishSpeech().
    struct FakeSpeaker : Speaker {
        FakeDevice& d;
        bool busy = false;
        QString language;
        Listener listener;
        explicit FakeSpeaker(FakeDevice& dev)
            : d(dev)
        { }
        void speak(const QString& text, const QString& lang) override
        {
            d.spoken.append({ text, lang });
            end();
            if (d.voicelessLanguages.contains(lang)) {
                tell(Event::NoVoice, lang);
                return;
            }
            busy = true;
            language = lang;
            if (d.speechHeardAtOnce)
                tell(Event::Started, lang);
        }
        void stop() override
        {
            if (!busy)
                return;
            ++d.speechStops;
            end();
        }
        void prepare(const QString& lang) override { d.prepared.append(lang); }
        bool isBusy() const override { return busy; }
        void setListener(Listener l) override { listener = std::move(l); }
        void end()
        {
            if (!busy)
                return;
            busy = false;
            tell(Event::Finished, language);
        }
        void tell(Event event, const QString& lang)
        {
            if (listener)
                listener(event, lang);
        }
    } _speaker { *this };
    struct FakeClipboard : Clipboard {
        QString content;
        void setText(const QString& t) override { content = t; }
        QString text() const override { return content; }
    } _clipboard;
    struct FakeUrls : UrlOpener {
        FakeDevice& d;
        explicit FakeUrls(FakeDevice& dev)
            : d(dev)
        { }
        bool open(const QUrl& u) override
        {
            d.openedUrls.append(u);
            return true;
        }
    } _urls { *this };
    struct FakeWindow : WindowControl {
        FakeDevice& d;
        explicit FakeWindow(FakeDevice& dev)
            : d(dev)
        { }
        bool canMinimize() const override { return d.windowCanMinimize; }
        void minimize() override { ++d.minimizeCalls; }
        void exit() override { ++d.exitCalls; }
    } _window { *this };
    // Whoever holds http() reaches the client in `httpClient` as it is at each post.
    struct ForwardingHttp : HttpClient {
        FakeDevice& d;
        explicit ForwardingHttp(FakeDevice& dev)
            : d(dev)
        { }
        HttpLoader* post(const QUrl& url, const QList<Header>& headers, const QByteArray& body,
            QObject* parent) override
        {
            return d.httpClient->post(url, headers, body, parent);
        }
    } _http { *this };
    struct FakeInterfaces : NetworkInterfaces {
        FakeDevice& d;
        explicit FakeInterfaces(FakeDevice& dev)
            : d(dev)
        { }
        std::optional<QList<Interface>> list() const override
        {
            ++d.interfaceQueries;
            if (!d.interfacesListed)
                return std::nullopt;
            return d.interfaces;
        }
    } _interfaces { *this };
};
