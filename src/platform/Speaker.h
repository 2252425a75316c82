#pragma once

#include <QString>
#include <functional>

// The phone's text-to-speech: speaks a word in a voice of its language. The desktop
// backs it with the system's speech engine; a phone build with its own voices. No
// call blocks: what happens is told later, through the listener, on the app thread.
class Speaker {
public:
    enum class Event {
        Started, // the voice is heard
        Finished, // the speech ended or was stopped
        NoVoice, // nothing is spoken: no voice for the language, or no engine answers
    };
    using Listener = std::function<void(Event event, const QString& language)>;

    virtual ~Speaker() = default;

    // Speaks `text` in a voice of `language` ("sv" or "en"), cutting off any speech in
    // progress. Each call ends in Finished (after Started) or in NoVoice. The first call
    // may start the engine.
    virtual void speak(const QString& text, const QString& language) = 0;
    // Gets a voice of `language` ready, so that a word asked for later is heard at once;
    // nothing is spoken and nothing is told. Where that needs no work, nothing happens.
    virtual void prepare(const QString& language) { Q_UNUSED(language) }
    // Ends the speech in progress or pending; Finished follows. Idle, it does nothing.
    virtual void stop() = 0;
    // True from speak() until its Finished or NoVoice.
    virtual bool isBusy() const = 0;
    // The one listener, replacing any earlier one; an empty one hears nothing.
    virtual void setListener(Listener listener) = 0;
};
