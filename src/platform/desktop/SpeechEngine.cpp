#include "platform/desktop/SpeechEngine.h"

#include "platform/desktop/VoiceLocale.h"

void SpeechEngine::speak(quint64 request, const QString& text, const QString& language)
{
    if (!ensureEngine() || !chooseVoice(language)) {
        emit noVoice(request, language);
        return;
    }
    stop();
    _request = request;
    _heard = false;
    _tts->say(text);
}

void SpeechEngine::prepare(const QString& language)
{
    if (ensureEngine())
        chooseVoice(language);
}

void SpeechEngine::stop()
{
    if (!_request)
        return;
    const quint64 stopped = _request;
    _request = 0;
    _tts->stop();
    emit finished(stopped);
}

bool SpeechEngine::ensureEngine()
{
    if (_tts || _engineFailed)
        return !_engineFailed;
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) {
        _engineFailed = true;
        return false;
    }
    const QString preferred = QString::fromLatin1(PREFERRED_ENGINE);
    _tts = engines.contains(preferred) ? new QTextToSpeech(preferred, this)
                                       : new QTextToSpeech(this);
    // A service that cannot be reached is not retried: each try waits on it again.
    if (_tts->state() == QTextToSpeech::Error) {
        _engineFailed = true;
        return false;
    }
    connect(_tts, &QTextToSpeech::stateChanged, this, &SpeechEngine::onStateChanged);
    return true;
}

bool SpeechEngine::chooseVoice(const QString& language)
{
    auto known = _localeOf.constFind(language);
    if (known == _localeOf.constEnd())
        known = _localeOf.insert(language, voiceLocaleFor(_tts->availableLocales(), language));
    if (!*known)
        return false;
    if (_tts->locale() != **known)
        _tts->setLocale(**known);
    // A locale the engine lists may still have no voice behind it.
    if (_tts->availableVoices().isEmpty()) {
        _localeOf.insert(language, std::nullopt);
        return false;
    }
    return true;
}

void SpeechEngine::onStateChanged(QTextToSpeech::State state)
{
    if (!_request)
        return;
    const quint64 request = _request;
    if (state == QTextToSpeech::Speaking && !_heard) {
        _heard = true;
        emit started(request);
        return;
    }
    const bool ended = (state == QTextToSpeech::Ready && _heard) || state == QTextToSpeech::Error;
    if (!ended)
        return;
    _request = 0;
    if (_heard)
        emit finished(request);
    else
        emit noVoice(request, {});
}
