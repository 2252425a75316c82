#include "view/element/icons/PictureFit.h"

#include "view/element/icons/BitmapAsset.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

QImage PictureFit::toSide(const QImage& picture, qreal side)
{
    if (picture.isNull() || picture.height() <= side)
        return picture;
    const qreal k = side / picture.height();
    const int edge = qMax(1, qRound(side));
    // Area-averaged shrinking keeps thin strokes of large art from breaking up.
    const QImage scaled = picture.scaled(qMax(1, qRound(picture.width() * k)), edge,
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage square(edge, edge, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage(0, 0, scaled);
    return square;
}

QImage PictureFit::resourceToSide(const QString& resource, qreal side, const Palette* ink)
{
    QSvgRenderer svg;
    if (!BitmapAsset::readSvg(resource, svg, ink))
        return toSide(BitmapAsset::loadImage(resource), side);
    const int edge = qMax(1, qRound(side));
    const QSizeF artwork = svg.defaultSize();
    QImage square(edge, edge, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    svg.render(&painter, QRectF(0, 0, artwork.width() * edge / artwork.height(), edge));
    return square;
}

QImage PictureFit::resourceAtHeight(const QString& resource, qreal height, const Palette* ink)
{
    QSvgRenderer svg;
    if (!BitmapAsset::readSvg(resource, svg, ink)) {
        const QImage picture = BitmapAsset::loadImage(resource);
        if (picture.isNull() || picture.height() <= height)
            return picture;
        return picture.scaledToHeight(qMax(1, qRound(height)), Qt::SmoothTransformation);
    }
    const int edge = qMax(1, qRound(height));
    const QSizeF artwork = svg.defaultSize();
    QImage picture(qMax(1, qRound(artwork.width() * edge / artwork.height())), edge,
        QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter, QRectF(0, 0, picture.width(), edge));
    return picture;
}
