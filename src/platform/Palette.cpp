/*
 * Supplies the two fixed colour sets, picks one by how light a window colour is, hands a set to
 * the toolkit's widgets and measures the contrast of two colours. light() and dark() fill every
 * colour field, and only dark() sets isDark. contrast() goes through luminance(), which linearises
 * each channel first.
 */
#include "platform/Palette.h"

#include <QtMath>

namespace {

// WCAG 2's relative luminance of one sRGB channel.
qreal linear(qreal channel)
{
    return channel <= 0.03928 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

} // namespace

Palette Palette::light()
{
    Palette p;
    p.background = QColor(QRgb(0xFFFFFF));
    p.text = QColor(QRgb(0x000000));
    p.secondaryText = QColor(QRgb(0x5C5C5C));
    p.typedText = QColor(QRgb(0x323232));
    p.prompt = QColor(QRgb(0x898989));
    p.title = QColor(QRgb(0x3C3A3E));
    p.bar = QColor(QRgb(0xEDEBEE));
    p.barRule = QColor(QRgb(0xFFFFFF));
    p.barShadow = QColor(QRgb(0x8A8A8A));
    p.separator = QColor(QRgb(0xDFDFDF));
    p.highlight = QColor(QRgb(0xD6E4EC));
    p.link = QColor(QRgb(0x0000FF));
    p.pagingLabel = QColor(QRgb(0x595959));
    p.pagingLine = QColor(QRgb(0xDDDDDD));
    p.control = QColor(QRgb(0x474747));
    p.picture = QColor(QRgb(0x994292));
    p.pictureTrack = QColor(QRgb(0xEBD6E9));
    return p;
}

Palette Palette::dark()
{
    Palette p;
    p.background = QColor(QRgb(0x1C1B1E));
    p.text = QColor(QRgb(0xE8E6EA));
    p.secondaryText = QColor(QRgb(0xB3B0B6));
    p.typedText = QColor(QRgb(0xE8E6EA));
    p.prompt = QColor(QRgb(0x8E8B92));
    p.title = QColor(QRgb(0xE2DEE6));
    p.bar = QColor(QRgb(0x2C2A2F));
    p.barRule = QColor(QRgb(0x3A383D));
    p.barShadow = QColor(QRgb(0x000000));
    p.separator = QColor(QRgb(0x38363B));
    p.highlight = QColor(QRgb(0x2F3D47));
    p.link = QColor(QRgb(0x9CC3FF));
    p.pagingLabel = QColor(QRgb(0xC4C1C8));
    p.pagingLine = QColor(QRgb(0x38363B));
    p.control = QColor(QRgb(0xC4C1C8));
    p.picture = QColor(QRgb(0xD48BCD));
    p.pictureTrack = QColor(QRgb(0x4D3A4B));
    p.isDark = true;
    return p;
}

Palette Palette::forWindowColour(const QColor& window)
{
    // Lightness is the mean of the largest and smallest channel, and exactly 0.5 counts as light.
    return window.lightnessF() < 0.5 ? dark() : light();
}

QPalette Palette::widgetPalette() const
{
    // The constructor's order is window text, button, light, dark, mid, text, bright text, base,
    // window; the roles it does not take are set after it.
    QPalette widgets(text, bar, barRule, barShadow, barShadow, text, text, background, bar);
    widgets.setColor(QPalette::Highlight, highlight);
    widgets.setColor(QPalette::HighlightedText, text);
    widgets.setColor(QPalette::Link, link);
    widgets.setColor(QPalette::PlaceholderText, prompt);
    return widgets;
}

qreal Palette::contrast(const QColor& a, const QColor& b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // The larger luminance goes on top, so the order of a and b does not matter. 0x5C5C5C has
    // about 0.107, so on white it gives 1.05 / 0.157, about 6.7.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
