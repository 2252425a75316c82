#include "platform/desktop/DesktopSpeaker.h"

#include "platform/Timer.h"
#include "platform/desktop/SpeechEngine.h"

#include <QThread>

DesktopSpeaker::DesktopSpeaker(Clock& clock, QObject* parent)
    : QObject(parent)
    , _answerTimer(new Timer(clock, ANSWER_TIMEOUT_MS, false, this))
{
    connect(_answerTimer, &Timer::timeout, this, &DesktopSpeaker::onNoAnswer);
}

DesktopSpeaker::~DesktopSpeaker()
{
    if (!_thread)
        return;
    _thread->quit();
    // A thread stuck in the speech service cannot be joined; the process's end takes it.
    if (_thread->wait(STOP_WAIT_MS))
        delete _thread;
}

void DesktopSpeaker::speak(const QString& text, const QString& language)
{
    if (_request)
        end(Event::Finished);
    if (_engineSilent) {
        tell(Event::NoVoice, language);
        return;
    }
    startEngine();
    _request = ++_lastRequest;
    _language = language;
    _answerTimer->start();
    const quint64 request = _request;
    QMetaObject::invokeMethod(
        _engine,
        [engine = _engine, request, text, language] { engine->speak(request, text, language); },
        Qt::QueuedConnection);
}

void DesktopSpeaker::prepare(const QString& language)
{
    if (_engineSilent)
        return;
    startEngine();
    QMetaObject::invokeMethod(
        _engine, [engine = _engine, language] { engine->prepare(language); }, Qt::QueuedConnection);
}

void DesktopSpeaker::stop()
{
    if (!_request)
        return;
    QMetaObject::invokeMethod(_engine, &SpeechEngine::stop, Qt::QueuedConnection);
    end(Event::Finished);
}

void DesktopSpeaker::startEngine()
{
    if (_thread)
        return;
    _thread = new QThread;
    _thread->setObjectName(QStringLiteral("speech"));
    _engine = new SpeechEngine;
    _engine->moveToThread(_thread);
    connect(_thread, &QThread::finished, _engine, &QObject::deleteLater);
    connect(_engine, &SpeechEngine::started, this, &DesktopSpeaker::onStarted);
    connect(_engine, &SpeechEngine::finished, this, &DesktopSpeaker::onFinished);
    connect(_engine, &SpeechEngine::noVoice, this, &DesktopSpeaker::onNoVoice);
    _thread->start();
}

void DesktopSpeaker::onStarted(quint64 request)
{
    _engineSilent = false;
    if (request != _request)
        return;
    _answerTimer->stop();
    tell(Event::Started, _language);
}

void DesktopSpeaker::onFinished(quint64 request)
{
    _engineSilent = false;
    if (request == _request)
        end(Event::Finished);
}

void DesktopSpeaker::onNoVoice(quint64 request)
{
    _engineSilent = false;
    if (request == _request)
        end(Event::NoVoice);
}

void DesktopSpeaker::onNoAnswer()
{
    if (!_request)
        return;
    _engineSilent = true;
    end(Event::NoVoice);
}

void DesktopSpeaker::end(Event event)
{
    _answerTimer->stop();
    _request = 0;
    tell(event, _language);
}

void DesktopSpeaker::tell(Event event, const QString& language)
{
    if (_listener)
        _listener(event, language);
}
