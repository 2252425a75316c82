#pragma once

#include "view/element/buttons/TouchButton.h"

#include <QImage>

// A square touch button showing a picture, fitted to the side (never enlarged) and
// centred, with the default white overlay and no background.
class AppButton : public TouchButton {
    Q_OBJECT
public:
    // `picture` is what getImage() returns; it may be null (an empty button).
    AppButton(qreal size, Callback onTouch, Clock& clock, const QImage& picture = {},
        QGraphicsItem* parent = nullptr);

    qreal side() const { return nominalWidth(); }

protected:
    // The picture as given, before fitting.
    virtual QImage getImage() const { return _image; }

private:
    QImage _image;
};
