#pragma once

#include "platform/DisplayContainer.h"
#include "view/preloader/Application.h"

#include <QPointer>

class Clock;
class DeferredAsset;
class QGraphicsRectItem;
class QGraphicsTextItem;
class Stage;
class Timer;
class Tween;

// The splash: the first thing on the stage. It covers the stage with a solid layer
// and the splash picture, waits, then creates the application object and starts it.
// When the application reports completion the layer slides out to the left and is
// released; when the application cannot start, the splash stays with the message.
// The layer, with the picture and the message on it, is the splash's child until then,
// and follows the stage's size meanwhile.
class Preloader : public DisplayContainer {
    Q_OBJECT
public:
    static constexpr qint64 WAIT_MS = 500;
    static constexpr qint64 SLIDE_MS = 600;
    // The picture's own purple, for screens larger than the picture.
    static constexpr QRgb LAYER_COLOR = 0x914089;
    static constexpr QRgb MESSAGE_COLOR = 0xFFFFFF;
    static constexpr const char* PICTURE = ":/assets/splash.svg";

    // The two fixed waits; a developer run can shorten them.
    struct Timing {
        qint64 waitMs = WAIT_MS;
        qint64 slideMs = SLIDE_MS;
    };

    // Puts itself on `stage`, which owns it from then on, and starts the wait on
    // `clock`, which must outlive it; the application object comes from
    // `makeApplication` when the wait is over. Needs the app's Config.
    Preloader(Stage* stage, Application::Factory makeApplication, Clock& clock);
    Preloader(Stage* stage, Application::Factory makeApplication, Clock& clock, Timing timing);

    // Ends the wait now rather than at its time, for a developer run that times the
    // start; once the wait is over, does nothing.
    void endWait();

    // The application object, child of the splash; null until the wait is over.
    Application* application() const;
    // Whether the splash layer still exists (it is released after the slide).
    bool isLayerShown() const { return _layer != nullptr; }
    // The failure text on the splash, empty when there is none.
    QString message() const;

signals:
    // The layer has slid away and been released; the application is uncovered.
    void finished();
    // The application could not start; the splash shows `message` and stays.
    void failed(const QString& message);

private:
    void buildLayer(qreal width, qreal height);
    void layOut(const QRectF& stageRect);
    void placeMessage();
    void onTimer();
    void onMainComplete();
    void onSlideComplete();
    void showFailure(const QString& message);

    Application::Factory _makeApplication;
    Timing _timing;
    qreal _width = 0;
    qreal _height = 0;
    QPointer<DisplayContainer> _layer; // null once released
    QGraphicsRectItem* _background = nullptr; // on the layer
    DeferredAsset* _picture = nullptr; // on the layer; drawn when first painted
    QGraphicsTextItem* _message = nullptr; // on the layer
    Timer* _timer;
    Tween* _tween;
    QPointer<Application> _main;
};
