#pragma once

#include "general/mobile/InputAttributes.h"
#include "platform/DisplayContainer.h"

#include <QImage>

class Clock;
class NativeTextField;
class QGraphicsPathItem;
class QGraphicsPixmapItem;
class Timer;

// The search field: the platform's native single-line input placed over a page,
// with a placeholder while it is empty and unfocused, an underline that turns blue
// while it has the focus, and change reports paced to at most one per 100 ms.
// While its page slides, an image of the field can stand in for it (setCache).
// On gaining the focus, and at each tap into the field while it has the focus, a
// press bubbles from the input to the handlers of its page, the stage's pointer at
// the tap (or where it was, for focus given from code).
class NativeInput : public DisplayContainer {
    Q_OBJECT
public:
    static constexpr const char* INSERT_PROMPT = "Search word";
    static constexpr QRgb BORDER_COLOR = 0x898989;
    static constexpr QRgb BORDER_HIGHLIGHT_COLOR = 0x439FE0;
    static constexpr qint64 CHANGE_PACE_MS = 100;

    // Becomes a child of `page`, at the attributes' x and y. The page must already be
    // on a stage: the native field is attached to it at once. Changes are paced on
    // `clock`, which must outlive the input.
    NativeInput(DisplayContainer* page, const InputAttributes& attributes, Clock& clock);
    ~NativeInput() override;

    // The typed text; empty while the placeholder shows (also when the typed text
    // equals the placeholder).
    QString text() const;
    bool hasText() const { return !text().isEmpty(); }

    // Empties the field. Emptying typed text is reported like a typed change.
    void clear();
    // Puts `text` in the field as typed text, in the typed colour; nothing typed shows the
    // prompt unless the field has the focus. Not reported as a change.
    void setText(const QString& text);
    // The focus-in steps, then the keyboard focus for the native field.
    void assignFocus();

    // On: the field is hidden and an image of it stands in for it on top of the page,
    // sliding with it. Off: the image goes and the live field is shown again.
    void setCache(bool on);
    bool isCached() const { return _cached; }
    // Attaches the native field to the input's stage and shows it, or detaches and
    // hides it.
    void setTextVisible(bool visible);

    // Stops listening to the timer and the native field and detaches the field.
    void dispose();

    const InputAttributes& attributes() const { return _attributes; }
    NativeTextField* field() const { return _field; }
    // The stand-in image while cached, else null.
    QGraphicsPixmapItem* cacheImage() const;
    bool isFocusBorderVisible() const;

signals:
    // The text changed; read text() now. At most one per 100 ms, never for the
    // placeholder.
    void changed();
    // The keyboard's search or enter key was pressed (the focus is gone already).
    void completed();

private:
    class FieldImage;

    void drawUnderlines();
    QGraphicsPathItem* makeUnderline(QRgb color);
    void createField(Stage* onStage);
    void onFieldChanged();
    void onTimer();
    void onFocusIn();
    void runFocusInSteps();
    void onFocusOut();
    void onKeyDown(int key);
    bool holdsPlaceholder() const;
    void setFieldColor(QRgb rgb);
    void raiseOverPage();

    InputAttributes _attributes;
    Timer* _timer;
    NativeTextField* _field = nullptr; // a child of this input
    QGraphicsPathItem* _focusBorder = nullptr;
    QImage _buffer;
    FieldImage* _image = nullptr;
    bool _cached = false;
    bool _assigningFocus = false;
};
