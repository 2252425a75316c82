#include "view/element/icons/BitmapAsset.h"

#include "view/element/icons/PictureInk.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The pictures live in a static library; naming its resource initialiser here pulls
// them into every program that shows one. (Not in a namespace: the macro declares a
// global function.)
static void registerAssets()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(assets);
        return true;
    }();
    Q_UNUSED(done);
}

BitmapAsset::BitmapAsset(const QString& resource, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
    setPixmap(QPixmap::fromImage(loadImage(resource)));
    setTransformationMode(Qt::SmoothTransformation);
}

QImage BitmapAsset::loadImage(const QString& resource)
{
    registerAssets();
    if (!resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QImage(resource);
    QSvgRenderer renderer;
    if (!readSvg(resource, renderer))
        return {};
    return render(renderer);
}

bool BitmapAsset::readSvg(const QString& resource, QSvgRenderer& renderer, const Palette* ink)
{
    registerAssets();
    if (!resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return false;
    const bool loaded = ink && !PictureInk::isArtInk(*ink)
        ? renderer.load(PictureInk::svgIn(resource, *ink))
        : renderer.load(resource);
    return loaded && renderer.isValid() && !renderer.defaultSize().isEmpty();
}

QImage BitmapAsset::render(QSvgRenderer& renderer)
{
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
