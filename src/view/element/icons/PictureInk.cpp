#include "view/element/icons/PictureInk.h"

#include <QFile>

QByteArray PictureInk::svgIn(const QString& resource, const Palette& palette)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    if (isArtInk(palette))
        return svg;
    // Art files spell the colours in either case.
    const auto swap = [&svg](const char* art, const QColor& colour) {
        const QByteArray to = Palette::css(colour).toLatin1();
        svg.replace(QByteArray(art), to);
        svg.replace(QByteArray(art).toLower(), to);
    };
    swap(ART_PICTURE, palette.picture);
    swap(ART_TRACK, palette.pictureTrack);
    return svg;
}

bool PictureInk::isArtInk(const Palette& palette)
{
    return palette.picture == QColor(QLatin1String(ART_PICTURE))
        && palette.pictureTrack == QColor(QLatin1String(ART_TRACK));
}
