#include "general/mobile/NativeInput.h"

#include "general/mobile/AndroidData.h"
#include "platform/NativeTextField.h"
#include "platform/Stage.h"
#include "platform/Timer.h"

#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

// The stand-in image lives in the page, which destroys its children before the input
// goes; it tells the input when it goes so that no one deletes it twice.
class NativeInput::FieldImage : public QGraphicsPixmapItem {
public:
    explicit FieldImage(NativeInput* owner)
        : _owner(owner)
    { }
    ~FieldImage() override
    {
        if (_owner)
            _owner->_image = nullptr;
    }
    NativeInput* _owner;
};

namespace {

const QString PROMPT = QString::fromLatin1(NativeInput::INSERT_PROMPT);

} // namespace

NativeInput::NativeInput(DisplayContainer* page, const InputAttributes& attributes, Clock& clock)
    : DisplayContainer(nullptr)
    , _attributes(attributes)
    , _timer(new Timer(clock, CHANGE_PACE_MS, false, this))
{
    drawUnderlines();
    createField(page ? page->stage() : nullptr);
    setParentItem(page);
    connect(_timer, &Timer::timeout, this, &NativeInput::onTimer);
    setPos(attributes.x(), attributes.y());
}

NativeInput::~NativeInput()
{
    if (!_image)
        return;
    _image->_owner = nullptr;
    delete _image;
}

QString NativeInput::text() const
{
    if (!_field)
        return {};
    const QString current = _field->text();
    return current == PROMPT ? QString() : current;
}

void NativeInput::clear()
{
    if (!_field || holdsPlaceholder())
        return;
    const bool hadText = !_field->text().isEmpty();
    _field->setText(QString());
    // The platform does not report text set from code; the page still has to learn
    // that the field is empty now (clear button, results).
    if (hadText)
        onFieldChanged();
}

void NativeInput::setText(const QString& text)
{
    if (!_field)
        return;
    if (text.isEmpty() && !isFocusBorderVisible()) {
        _field->setText(PROMPT);
        setFieldColor(_attributes.inactiveFontColor());
        return;
    }
    _field->setText(text);
    setFieldColor(_attributes.fontColor());
}

void NativeInput::assignFocus()
{
    if (!_field)
        return;
    runFocusInSteps();
    // The platform may echo the focus it is given as a focus-in of its own.
    _assigningFocus = true;
    _field->assignFocus();
    _assigningFocus = false;
}

void NativeInput::setCache(bool on)
{
    if (!_field)
        return;
    if (!on) {
        _buffer = QImage();
        if (_image) {
            _image->setPixmap(QPixmap());
            Stage::takeOff(_image);
        }
        _cached = false;
        _field->setVisible(true);
        setTextVisible(true);
        return;
    }
    const QRect viewport = _field->viewport();
    if (_buffer.isNull()) {
        _buffer = QImage(viewport.size(), QImage::Format_ARGB32_Premultiplied);
        _buffer.fill(Qt::transparent);
    }
    if (!_image) {
        _image = new FieldImage(this);
        _image->setPos(viewport.topLeft());
    }
    if (!_buffer.isNull()) {
        QPainter painter(&_buffer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, _field->grabViewport());
    }
    _image->setPixmap(QPixmap::fromImage(_buffer));
    raiseOverPage();
    _field->setVisible(false);
    _cached = true;
}

void NativeInput::setTextVisible(bool visible)
{
    if (!_field)
        return;
    Stage* onStage = stage();
    if (visible && onStage) {
        _field->attach(onStage);
        _field->setVisible(true);
        return;
    }
    // Off the stage there is nothing to lay the field over.
    _field->detach();
    _field->setVisible(visible);
}

void NativeInput::dispose()
{
    _timer->stop();
    disconnect(_timer, nullptr, this, nullptr);
    if (!_field)
        return;
    disconnect(_field, nullptr, this, nullptr);
    _field->detach();
}

QGraphicsPixmapItem* NativeInput::cacheImage() const
{
    return _image && _image->scene() ? _image : nullptr;
}

bool NativeInput::isFocusBorderVisible() const
{
    return _focusBorder && _focusBorder->isVisible();
}

void NativeInput::drawUnderlines()
{
    makeUnderline(BORDER_COLOR);
    _focusBorder = makeUnderline(BORDER_HIGHLIGHT_COLOR);
    _focusBorder->setVisible(false);
}

QGraphicsPathItem* NativeInput::makeUnderline(QRgb color)
{
    const qreal w = _attributes.width();
    const qreal h = _attributes.height();
    const qreal tick = _attributes.underlineHeight();
    QPainterPath bracket;
    bracket.moveTo(0, h - tick);
    bracket.lineTo(0, h);
    bracket.lineTo(w, h);
    bracket.lineTo(w, h - tick);
    auto* line = new QGraphicsPathItem(bracket, this);
    QPen pen { QColor(color), 1 };
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    line->setPen(pen);
    line->setPos(0, -_attributes.underlineMarginY());
    return line;
}

void NativeInput::createField(Stage* onStage)
{
    const InputAttributes& a = _attributes;
    _field = new NativeTextField(this);
    setFieldColor(a.inactiveFontColor());
    _field->setEditable(true);
    _field->setFont(QString::fromLatin1(AndroidData::FONT_SANS), a.fontSize(), false);
    _field->setReturnKeyIsSearch(true);
    _field->setAccessibleName(QString::fromLatin1(INSERT_PROMPT));
    _field->setViewport(
        QRect(int(std::floor(a.x() + a.marginX())), int(std::floor(a.y() + 0.3 * a.height())),
            int(std::floor(a.textWidth() - 2 * a.marginX())), int(std::floor(a.height()))));
    _field->attach(onStage);
    connect(_field, &NativeTextField::focusIn, this, &NativeInput::onFocusIn);
    connect(_field, &NativeTextField::focusOut, this, &NativeInput::onFocusOut);
    // A tap into a field that kept the focus is a press on the page all the same.
    connect(_field, &NativeTextField::pressed, this, &NativeInput::dispatchPress);
    connect(_field, &NativeTextField::keyDown, this, &NativeInput::onKeyDown);
    connect(_field, &NativeTextField::changed, this, &NativeInput::onFieldChanged);
    _field->setText(PROMPT);
}

void NativeInput::onFieldChanged()
{
    // One report covers every change of the pacing window: a running timer is not
    // restarted.
    if (!_timer->isActive())
        _timer->start();
}

void NativeInput::onTimer()
{
    if (holdsPlaceholder())
        return;
    emit changed();
}

void NativeInput::onFocusIn()
{
    if (_assigningFocus)
        return;
    runFocusInSteps();
}

void NativeInput::runFocusInSteps()
{
    dispatchPress();
    _focusBorder->setVisible(true);
    if (holdsPlaceholder())
        _field->setText(QString());
    // Focused text is always typed text, also when the field was emptied from code
    // while the placeholder colour was on.
    setFieldColor(_attributes.fontColor());
}

void NativeInput::onFocusOut()
{
    _focusBorder->setVisible(false);
    if (!_field->text().isEmpty())
        return;
    _field->setText(PROMPT);
    setFieldColor(_attributes.inactiveFontColor());
}

void NativeInput::onKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Search)
        return;
    if (Stage* onStage = stage())
        onStage->clearNativeFocus();
    emit completed();
}

bool NativeInput::holdsPlaceholder() const
{
    return _field && _field->text() == PROMPT;
}

void NativeInput::setFieldColor(QRgb rgb)
{
    _field->setTextColor(QColor(rgb));
}

void NativeInput::raiseOverPage()
{
    // The stand-in belongs to the page, so that it slides with the page it stands in
    // for; re-parenting appends it to the page's children, above everything there now.
    QGraphicsItem* page = parentItem();
    Stage::takeOff(_image);
    if (!page)
        return;
    qreal topZ = 0;
    for (const QGraphicsItem* sibling : page->childItems())
        topZ = std::max(topZ, sibling->zValue());
    _image->setZValue(topZ);
    _image->setParentItem(page);
}
