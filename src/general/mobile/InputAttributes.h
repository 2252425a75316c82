#pragma once

#include <QRgb>
#include <QtGlobal>

// The geometry and styling a page chooses for its NativeInput. The box (width,
// height, text width, x, y on the page) is fixed at construction; the rest has
// defaults and can be changed before the input is made.
class InputAttributes {
public:
    InputAttributes(qreal width, qreal height, qreal textWidth, qreal x, qreal y)
        : _width(width)
        , _height(height)
        , _textWidth(textWidth)
        , _x(x)
        , _y(y)
    { }

    qreal width() const { return _width; }
    qreal height() const { return _height; }
    // The room left for the text: the box less the clear button.
    qreal textWidth() const { return _textWidth; }
    qreal x() const { return _x; }
    qreal y() const { return _y; }

    // Space between the box's left edge and the text, and again at the text's right.
    qreal marginX() const { return _marginX; }
    void setMarginX(qreal margin) { _marginX = margin; }
    qreal fontSize() const { return _fontSize; }
    void setFontSize(qreal px) { _fontSize = px; }
    QRgb fontColor() const { return _fontColor; }
    void setFontColor(QRgb rgb) { _fontColor = rgb & 0xFFFFFF; }
    QRgb inactiveFontColor() const { return _inactiveFontColor; }
    void setInactiveFontColor(QRgb rgb) { _inactiveFontColor = rgb & 0xFFFFFF; }
    // Height of the underline's end ticks.
    qreal underlineHeight() const { return _underlineHeight; }
    void setUnderlineHeight(qreal px) { _underlineHeight = px; }
    // How far the underline is lifted above the bottom of the box.
    qreal underlineMarginY() const { return _underlineMarginY; }
    void setUnderlineMarginY(qreal px) { _underlineMarginY = px; }

private:
    qreal _width;
    qreal _height;
    qreal _textWidth;
    qreal _x;
    qreal _y;
    qreal _marginX = 5;
    qreal _fontSize = 16;
    QRgb _fontColor = 0x000000;
    QRgb _inactiveFontColor = 0x898989;
    qreal _underlineHeight = 20;
    qreal _underlineMarginY = 20;
};
