#pragma once

#include "platform/Palette.h"

#include <QByteArray>
#include <QString>

// The colours the pictures are drawn in. The art of the app's monochrome pictures (back,
// options, speaker, browser, mail, spinner) uses the light set's picture colours;
// another set has them swapped for its own, so the pictures keep their contrast on it.
class PictureInk {
public:
    // The art's own colours, as written in the SVG files.
    static constexpr const char* ART_PICTURE = "#994292";
    static constexpr const char* ART_TRACK = "#EBD6E9";

    // The SVG text of `resource` with the art's colours replaced by `palette`'s picture
    // and pictureTrack. Empty when the resource cannot be read.
    static QByteArray svgIn(const QString& resource, const Palette& palette);
    // Whether `palette` draws the pictures as the art does, needing no swap.
    static bool isArtInk(const Palette& palette);
};
