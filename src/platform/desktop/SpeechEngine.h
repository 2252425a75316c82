#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QTextToSpeech>
#include <optional>

// The system's speech engine, on a thread of its own: every call into the engine may
// wait on the speech service (or hang with it), so none is made on the app thread.
// The engine is created on the first speak(), "speechd" where that plugin exists, else
// the platform's default. Each request, numbered by the caller, is answered by
// started() and then finished(), or by noVoice() alone.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    static constexpr const char* PREFERRED_ENGINE = "speechd";

    SpeechEngine() = default;

    // Speaks `text` in a voice of `language` ("sv", "en") as request `request`.
    void speak(quint64 request, const QString& text, const QString& language);
    // Starts the engine and chooses a voice of `language` ahead of a request; tells
    // nothing.
    void prepare(const QString& language);
    // Stops whatever is spoken; its request then finishes.
    void stop();

signals:
    void started(quint64 request);
    void finished(quint64 request);
    void noVoice(quint64 request, const QString& language);

private:
    bool ensureEngine();
    bool chooseVoice(const QString& language);
    void onStateChanged(QTextToSpeech::State state);

    QTextToSpeech* _tts = nullptr; // child; null until the first request
    bool _engineFailed = false;
    QHash<QString, std::optional<QLocale>> _localeOf; // per language, once asked
    quint64 _request = 0; // the request spoken, 0 when none
    bool _heard = false; // whether it reached the speaking state
};
