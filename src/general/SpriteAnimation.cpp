#include "general/SpriteAnimation.h"

#include "platform/Timer.h"

#include <QPainter>

SpriteAnimation::SpriteAnimation(const QImage& strip, qint64 frameDurationMs, int frameCount,
    Clock& clock, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , _data(strip.convertToFormat(QImage::Format_ARGB32_Premultiplied))
    , _frameCount(qMax(1, frameCount))
    , _timer(new Timer(clock, frameDurationMs, true, this))
{
    _sourceRect = QRect(0, 0, _data.width() / _frameCount, _data.height());
    _shown = QImage(_sourceRect.size(), QImage::Format_ARGB32_Premultiplied);
    _shown.fill(Qt::transparent);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(_timer, &Timer::timeout, this, &SpriteAnimation::showNextFrame);
    _timer->start();
}

SpriteAnimation::~SpriteAnimation() = default;

void SpriteAnimation::start()
{
    if (_timer)
        _timer->start();
}

void SpriteAnimation::stop()
{
    if (_timer)
        _timer->stop();
}

bool SpriteAnimation::isRunning() const
{
    return _timer && _timer->isActive();
}

void SpriteAnimation::dispose()
{
    if (_timer) {
        _timer->stop();
        disconnect(_timer, nullptr, this, nullptr);
    }
    prepareGeometryChange();
    _data = QImage();
    _shown = QImage();
}

void SpriteAnimation::showNextFrame()
{
    if (_shown.isNull())
        return;
    _sourceRect.moveLeft(_currentFrame * _sourceRect.width());
    QPainter painter(&_shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(_destPoint, _data, _sourceRect);
    painter.end();
    _currentFrame = (_currentFrame + 1) % _frameCount;
    update();
}

QRectF SpriteAnimation::boundingRect() const
{
    return QRectF(QPointF(0, 0), _shown.size());
}

void SpriteAnimation::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(0, 0, _shown);
}
