#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

class Clock;
class Timer;

// Plays a strip of frames laid side by side: an image one frame wide (the strip's
// width divided by the frame count, the fraction dropped) and as high as the strip,
// fully transparent until the first tick. Every frame duration the next frame replaces
// all of its pixels, transparency included, from the first frame round again. It plays
// from construction, shown or hidden, until stop() or dispose().
class SpriteAnimation : public QGraphicsObject {
    Q_OBJECT
public:
    // `clock` must outlive the animation. A frame count below 1 counts as 1.
    SpriteAnimation(const QImage& strip, qint64 frameDurationMs, int frameCount, Clock& clock,
        QGraphicsItem* parent = nullptr);
    ~SpriteAnimation() override;

    void start();
    void stop();
    bool isRunning() const;
    // Stops for good and lets go of the strip and the shown image.
    void dispose();

    // The index of the frame the next tick shows.
    int currentFrame() const { return _currentFrame; }
    int frameCount() const { return _frameCount; }
    // What is shown now.
    QImage shownImage() const { return _shown; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void showNextFrame();

    QImage _data;
    int _frameCount;
    int _currentFrame = 0;
    QPointer<Timer> _timer;
    QRect _sourceRect;
    QPoint _destPoint;
    QImage _shown;
};
