#include "view/preloader/Preloader.h"

#include "control/services/Config.h"
#include "general/mobile/AndroidData.h"
#include "platform/DisplaySetup.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "view/element/icons/DeferredAsset.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <utility>

Preloader::Preloader(Stage* stage, Application::Factory makeApplication, Clock& clock)
    : Preloader(stage, std::move(makeApplication), clock, Timing())
{ }

Preloader::Preloader(
    Stage* stage, Application::Factory makeApplication, Clock& clock, Timing timing)
    : _makeApplication(std::move(makeApplication))
    , _timing(timing)
{
    _timer = new Timer(clock, _timing.waitMs, false, this);
    _tween = new Tween(clock, this);
    _tween->setEasing(QEasingCurve::InOutCubic);
    connect(_timer, &Timer::timeout, this, &Preloader::onTimer);

    DisplaySetup::prepare(stage, false);
    stage->addItem(this);
    buildLayer(stage->stageWidth(), stage->stageHeight());
    connect(stage, &QGraphicsScene::sceneRectChanged, this, &Preloader::layOut);
    // Resources are compiled in, so they have loaded by now.
    _timer->start();
}

void Preloader::buildLayer(qreal width, qreal height)
{
    _layer = new DisplayContainer(this);
    _background = new QGraphicsRectItem(_layer);
    _background->setPen(Qt::NoPen);
    _background->setBrush(QColor::fromRgb(LAYER_COLOR));
    // Rendered at the first frame: a splash taken down before any frame never draws it.
    _picture = new DeferredAsset(QString::fromLatin1(PICTURE), _layer);
    layOut(QRectF(0, 0, width, height));
}

void Preloader::layOut(const QRectF& stageRect)
{
    if (!_layer)
        return;
    _width = stageRect.width();
    _height = stageRect.height();
    _background->setRect(0, 0, _width, _height);
    // The node waits one width to the right and the layer one width to its left, so
    // sliding the node to 0 moves the layer out to the left. A slide under way goes on
    // from where it is.
    if (!_tween->isRunning())
        setX(_width);
    _layer->setX(-_width);
    const QSizeF size = _picture->size();
    _picture->setPos((_width - size.width()) / 2, (_height - size.height()) / 2);
    if (_message)
        placeMessage();
}

void Preloader::onTimer()
{
    if (_main)
        return;
    _main = _makeApplication(this);
    connect(
        _main, &Application::completed, this, &Preloader::onMainComplete, Qt::SingleShotConnection);
    connect(_main, &Application::failed, this, &Preloader::showFailure, Qt::SingleShotConnection);
    _main->init(stage());
}

void Preloader::endWait()
{
    _timer->stop();
    onTimer();
}

void Preloader::onMainComplete()
{
    qreal top = zValue();
    for (const QGraphicsItem* item : scene()->items()) {
        if (!item->parentItem() && item != this)
            top = std::max(top, item->zValue() + 1);
    }
    setZValue(top);
    if (_timing.slideMs <= 0) {
        setX(0);
        onSlideComplete();
        return;
    }
    // Moving items with a device cache only blit it.
    const QList<QGraphicsItem*> drawn = _layer->childItems();
    for (QGraphicsItem* item : drawn)
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    _tween->start(
        _width, 0, _timing.slideMs, 0, [this](qreal x) { setX(x); }, [this] { onSlideComplete(); });
}

void Preloader::onSlideComplete()
{
    // Dropping the layer frees the picture and the caches.
    Stage::discard(_layer);
    _layer.clear();
    _background = nullptr;
    _picture = nullptr;
    _message = nullptr;
    emit finished();
}

void Preloader::showFailure(const QString& message)
{
    if (!_layer)
        return;
    if (!_message) {
        _message = new QGraphicsTextItem(_layer);
        _message->setDefaultTextColor(QColor::fromRgb(MESSAGE_COLOR));
        QFont font(QString::fromLatin1(AndroidData::FONT_SANS));
        font.setPixelSize(qRound(Config::getInstance()->mediumFontSize()));
        _message->setFont(font);
        QTextOption option = _message->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        _message->document()->setDefaultTextOption(option);
    }
    _message->setPlainText(message);
    placeMessage();
    emit failed(message);
}

void Preloader::placeMessage()
{
    _message->setTextWidth(_width * 0.8);
    // Over the lower part of the picture, clear of its title.
    const qreal pictureHeight = _picture->size().height();
    const qreal y = pictureHeight > 0 ? _picture->y() + 0.7 * pictureHeight : _height / 2;
    _message->setPos(_width * 0.1, y);
}

QString Preloader::message() const
{
    return _message ? _message->toPlainText() : QString();
}

Application* Preloader::application() const
{
    return _main;
}
