#include "view/element/buttons/SpeakerButton.h"

#include "control/services/Config.h"
#include "control/services/ToastMessanger.h"
#include "platform/Timer.h"

#include <QTextDocumentFragment>

namespace {

bool isSpokenLanguage(const QString& language)
{
    return language == QLatin1String("sv") || language == QLatin1String("en");
}

QString plainTextOf(const QString& text)
{
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
        return text.simplified();
    return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
}

} // namespace

SpeakerButton::SpeakerButton(qreal side, Speaker* speaker, Clock& clock, QGraphicsItem* parent)
    : AppButton(
        side, [this] { onTap(); }, clock, QString::fromLatin1(SpeakerImg), parent,
        &Config::getInstance()->palette())
    , _speaker(speaker)
    , _blink(new Timer(clock, BLINK_MS, true, this))
{
    connect(_blink, &Timer::timeout, this, &SpeakerButton::onBlink);
    if (_speaker)
        _speaker->setListener([this](Speaker::Event event, const QString& language) {
            onSpeakerEvent(event, language);
        });
    updateEnabled();
}

SpeakerButton::~SpeakerButton()
{
    if (_speaker)
        _speaker->setListener({});
}

void SpeakerButton::setWord(const QString& text, const QString& language)
{
    if (_speaker && _speaker->isBusy())
        _speaker->stop();
    _text = plainTextOf(text);
    _language = language;
    updateEnabled();
    // The engine takes long to start: it does so now, while the user reads, not at the tap.
    if (isSpeakable())
        _speaker->prepare(_language);
}

void SpeakerButton::onTap()
{
    if (!_speaker)
        return;
    if (_speaker->isBusy()) {
        _speaker->stop();
        return;
    }
    // Set first: a speaker that starts at once tells Started within speak().
    setStarting(true);
    _speaker->speak(_text, _language);
}

void SpeakerButton::setStarting(bool starting)
{
    _starting = starting;
    if (starting) {
        _blink->start();
        return;
    }
    _blink->stop();
    setOpacity(1);
}

void SpeakerButton::onBlink()
{
    setOpacity(opacity() < 1 ? 1 : BLINK_OPACITY);
}

void SpeakerButton::onSpeakerEvent(Speaker::Event event, const QString& language)
{
    // Heard, ended or refused: it is starting no longer.
    setStarting(false);
    if (event != Speaker::Event::NoVoice || _voiceless.contains(language))
        return;
    _voiceless.insert(language);
    if (language == QLatin1String("sv"))
        ToastMessanger::noSwedishVoice();
    else
        ToastMessanger::noEnglishVoice();
    updateEnabled();
}

bool SpeakerButton::isSpeakable() const
{
    return _speaker && !_text.isEmpty() && isSpokenLanguage(_language)
        && !_voiceless.contains(_language);
}

void SpeakerButton::updateEnabled()
{
    if (isSpeakable())
        enable();
    else
        disable();
}
