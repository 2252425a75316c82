#pragma once

#include "platform/Speaker.h"
#include "view/element/buttons/AppButton.h"

#include <QSet>

// The speaker button of the entry page's bar: a tap speaks the word it was given in a
// voice of the word's language, and a tap while that speech plays stops it. Where the
// device has no voice for a language, the first try says so in a toast, and the
// button is disabled for words of that language from then on. It is also disabled
// without a speaker, for a language other than "sv" and "en", and for an empty word.
class SpeakerButton : public AppButton {
    Q_OBJECT
public:
    static constexpr const char* SpeakerImg = ":/assets/speaker.svg";

    // `speaker` is the device's (null where it has none); not owned, it must outlive
    // the button, which is its only listener while it lives.
    SpeakerButton(qreal side, Speaker* speaker, Clock& clock, QGraphicsItem* parent = nullptr);
    ~SpeakerButton() override;

    // The word a tap speaks from now on: `text` may hold markup, and only its plain text
    // is spoken. Speech of the word before is stopped.
    void setWord(const QString& text, const QString& language);

    const QString& spokenText() const { return _text; }

private:
    void onTap();
    void onSpeakerEvent(Speaker::Event event, const QString& language);
    bool isSpeakable() const;
    void updateEnabled();

    Speaker* _speaker;
    QString _text;
    QString _language;
    QSet<QString> _voiceless;
};
