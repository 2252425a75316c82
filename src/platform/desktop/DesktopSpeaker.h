#pragma once

#include "platform/Speaker.h"

#include <QObject>

class Clock;
class QThread;
class SpeechEngine;
class Timer;

// The desktop's speaker over the system's speech engine (SpeechEngine), which it
// starts, on a thread of its own, at the first prepare() or speak(): nothing is asked
// of the speech service before. Starting the engine takes over a second (it reads the
// service's whole voice list), so a page prepares it when it shows a word. A request that the
// engine neither starts nor refuses within ANSWER_TIMEOUT_MS (a hung or missing service) ends in
// NoVoice, and so does every request after it at once, until the engine is heard from again.
class DesktopSpeaker : public QObject, public Speaker {
    Q_OBJECT
public:
    // Covers a speech service started on demand, which takes well over a second.
    static constexpr qint64 ANSWER_TIMEOUT_MS = 4000;
    // How long going waits for the engine's thread before leaving it to the process's end.
    static constexpr unsigned long STOP_WAIT_MS = 500;

    // `clock` times the answers and must outlive the speaker.
    explicit DesktopSpeaker(Clock& clock, QObject* parent = nullptr);
    ~DesktopSpeaker() override;

    void speak(const QString& text, const QString& language) override;
    void prepare(const QString& language) override;
    void stop() override;
    bool isBusy() const override { return _request != 0; }
    void setListener(Listener listener) override { _listener = std::move(listener); }

private:
    void startEngine();
    void onStarted(quint64 request);
    void onFinished(quint64 request);
    void onNoVoice(quint64 request);
    void onNoAnswer();
    void end(Event event);
    void tell(Event event, const QString& language);

    Timer* _answerTimer;
    QThread* _thread = nullptr; // not parented: a hung one is left running at exit
    SpeechEngine* _engine = nullptr; // lives on _thread, deleted as it finishes
    quint64 _lastRequest = 0;
    quint64 _request = 0; // the request under way, 0 when idle
    QString _language;
    bool _engineSilent = false;
    Listener _listener;
};
