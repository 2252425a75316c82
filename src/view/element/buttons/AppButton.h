#pragma once

#include "view/element/buttons/TouchButton.h"

#include <QImage>

// A square touch button showing a picture fitted to the side and centred, with the
// default white overlay and no background.
struct Palette;

class AppButton : public TouchButton {
    Q_OBJECT
public:
    // `picture` is what getImage() returns; it may be null (an empty button). A raster
    // is shrunk to the side when taller, never enlarged.
    AppButton(qreal size, Callback onTouch, Clock& clock, const QImage& picture = {},
        QGraphicsItem* parent = nullptr);
    // The picture resource drawn for the side (PictureFit::resourceToSide): an SVG is
    // rendered at the side, so it fills its square alike at every density. getImage()
    // returns that drawing; an unreadable resource gives an empty button. With `ink`, the
    // SVG is drawn in that palette's picture colours.
    AppButton(qreal size, Callback onTouch, Clock& clock, const QString& resource,
        QGraphicsItem* parent = nullptr, const Palette* ink = nullptr);

    qreal side() const { return nominalWidth(); }

protected:
    // The picture as given, before fitting; for a resource, its drawing for the side.
    virtual QImage getImage() const { return _image; }

private:
    struct Picture {
        QImage shown; // already fitted to the side
        QImage given;
    };
    AppButton(qreal size, Callback onTouch, Clock& clock, const Picture& picture,
        QGraphicsItem* parent);

    QImage _image;
};
