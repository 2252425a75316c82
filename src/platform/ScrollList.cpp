/*
 * Shows records as a scrolling column of rows and turns presses, holds, keys and the wheel into
 * scrolling or a report of one row. A press starts both the hold timer and the QScroller: the list
 * judges tap or hold itself, while the scroller answers with Scroll events that end in
 * applyScroll(). Taps, holds, tapKeyRow() and activateRow() meet in report(), which emits last
 * because a receiver may replace the rows or destroy the list. Touch positions are in item
 * coordinates; adding _scrollY gives the content coordinates that RowLayout uses.
 */
#include "platform/ScrollList.h"

#include "platform/Clock.h"
#include "platform/FocusChain.h"
#include "platform/RowLayout.h"
#include "platform/Stage.h"
#include "platform/Timer.h"

#include <QAccessible>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QPainter>
#include <QPointer>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>

namespace {

constexpr qreal TAP_SLOP_PX = 10;
constexpr qint64 HOLD_TICK_MS = 40;
// A count of 10 still waits and 11 reports, so a hold takes 11 * 40 = 440 ms of ticks.
constexpr int HOLD_TICKS = 10; // a hold is more than this many ticks
constexpr qint64 HIGHLIGHT_MS = 200;
// One line of a wheel's notch, as a text view scrolls by.
constexpr qreal WHEEL_LINE_PX = 20;
constexpr int WHEEL_NOTCH = 120; // QWheelEvent's angle units of one notch

} // namespace

struct ScrollList::Impl {
    Impl(const RowTemplate& t, const ListBox& box)
        : rows(t, box)
    { }

    RowLayout rows;
    Timer* holdTimer = nullptr;
    Timer* clearTimer = nullptr;
    // Null until the first press creates it, so whoever stops it tests it first.
    QPointer<QScroller> scroller;
    bool highlightVisible = false;
    bool destroyed = false;

    // The touch in progress.
    bool touching = false;
    QPointF pressPos;
    // Fixed at the press, so a release or hold reports the row first touched; -1 where no row
    // lies, which report() drops.
    int pressRow = -1;
    bool moved = false;
    bool held = false;
    // A press that catches a running fling must not count as a tap on the row beneath it.
    bool beganDuringFling = false;
};

ScrollList::ScrollList(
    const RowTemplate& rowTemplate, const ListBox& box, Clock& clock, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , _template(rowTemplate)
    , _box(box)
    , _clock(clock)
    , _impl(new Impl(rowTemplate, box))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    _impl->holdTimer = new Timer(clock, HOLD_TICK_MS, true, this);
    connect(_impl->holdTimer, &Timer::timeout, this, &ScrollList::onHoldTick);
    _impl->clearTimer = new Timer(clock, HIGHLIGHT_MS, false, this);
    connect(_impl->clearTimer, &Timer::timeout, this, &ScrollList::clearHighlight);

    if (!parent)
        return;
    // Beneath every sibling: what the page draws above covers rows scrolled under it.
    const QList<QGraphicsItem*> siblings = parent->childItems();
    // childItems() comes in stacking order, so the first other item is the lowest. If it has a
    // higher z, the list is beneath it already; otherwise the list takes its z, since
    // stackBefore() orders only siblings of equal z.
    for (QGraphicsItem* lowest : siblings) {
        if (lowest == this)
            continue;
        if (lowest->zValue() > zValue())
            break;
        setZValue(lowest->zValue());
        stackBefore(lowest);
        break;
    }
}

ScrollList::~ScrollList() = default;

QRectF ScrollList::boundingRect() const
{
    return QRectF(0, 0, _box.width, _box.height);
}

void ScrollList::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    _impl->rows.paint(painter, _scrollY, _box.height, highlightedRow(), _box.highlightColor);
    painter->restore();
}

void ScrollList::setData(const RecordList& records, const RowSlotText& text)
{
    cancelTouch();
    _records = records;
    _impl->rows.build(records, text);
    _pressedIndex = -1;
    _keyRow = -1;
    _impl->highlightVisible = false;
    _impl->clearTimer->stop();
    // The new rows may end above the old position.
    applyScroll(_scrollY);
    update();
    // Screen readers learn that the rows are new.
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

void ScrollList::activateRow(int row, bool longClick)
{
    cancelTouch();
    report(row, longClick);
}

qreal ScrollList::contentHeight() const
{
    return _impl->rows.contentHeight();
}

qreal ScrollList::maxScroll() const
{
    // Content of 1000 with an end margin of 20 in a height of 600 scrolls to 420; content that
    // fits gives 0. Asking lays out every row.
    return qMax<qreal>(0, contentHeight() + _box.endMargin - _box.height);
}

void ScrollList::setScrollPosition(qreal y)
{
    // A running fling would overwrite the new position with its next Scroll event.
    if (_impl->scroller)
        _impl->scroller->stop();
    applyScroll(y);
}

void ScrollList::applyScroll(qreal y)
{
    // Nothing above the top: going there needs no measuring of the rows.
    const qreal clamped = y <= 0 ? 0 : qBound<qreal>(0, y, maxScroll());
    if (clamped == _scrollY)
        return;
    _scrollY = clamped;
    update();
}

void ScrollList::setActive(bool active)
{
    _active = active;
    if (active)
        return;
    cancelTouch();
    if (_impl->scroller)
        _impl->scroller->stop();
}

void ScrollList::startOver()
{
    cancelTouch();
    if (_impl->scroller)
        _impl->scroller->stop();
    _active = true;
    setScrollPosition(0);
}

RecordPtr ScrollList::pressedRecord() const
{
    if (_pressedIndex < 0 || _pressedIndex >= _records.size())
        return {};
    return _records.at(_pressedIndex);
}

QRectF ScrollList::rowStageBox(int index) const
{
    const QRectF box = _impl->rows.rowBox(index);
    if (box.isEmpty())
        return {};
    return mapRectToScene(box.translated(0, -_scrollY));
}

void ScrollList::clearHighlight()
{
    _impl->clearTimer->stop();
    if (!_impl->highlightVisible)
        return;
    _impl->highlightVisible = false;
    update();
}

bool ScrollList::isRowHighlighted(int index) const
{
    return index >= 0 && index == highlightedRow();
}

int ScrollList::highlightedRow() const
{
    // One row at most is tinted: a visible press hides the key row's tint until it is cleared.
    if (_impl->highlightVisible && _highlightPressed)
        return _pressedIndex;
    return _keyRow;
}

int ScrollList::firstRowInView() const
{
    const int row = _impl->rows.rowAt(_scrollY);
    return row < 0 ? 0 : row;
}

// In a view of 600, a row below it at 1000 and 100 tall scrolls to 1100 - 600 = 500, its bottom on
// the view's edge. One 800 tall would give 1200, so the smaller value, 1000, is taken and shows
// its start.
void ScrollList::scrollRowIntoView(int row)
{
    const QRectF box = _impl->rows.rowBox(row);
    if (box.top() < _scrollY)
        setScrollPosition(box.top());
    else if (box.bottom() > _scrollY + _box.height)
        setScrollPosition(qMin(box.top(), box.bottom() - _box.height));
}

bool ScrollList::moveKeyRow(int rows)
{
    if (_records.isEmpty())
        return false;
    const int from = _keyRow < 0 ? firstRowInView() : _keyRow;
    // The first key only marks the first row in view, whatever `rows` says; later ones move, held
    // within the list.
    const int to = _keyRow < 0 ? from : qBound(0, from + rows, int(_records.size()) - 1);
    _keyRow = to;
    _impl->highlightVisible = false;
    scrollRowIntoView(to);
    update();
    offerKeyRowFocus();
    return true;
}

bool ScrollList::pageKeyRow(int direction)
{
    if (_records.isEmpty())
        return false;
    const int from = _keyRow < 0 ? firstRowInView() : _keyRow;
    const qreal step = direction * _box.height;
    setScrollPosition(_scrollY + step);
    // Measured from the row's middle by a full screen, even where the list's end cut the scroll
    // short. When no row lies there, the last or first row is taken, by direction.
    const qreal target = _impl->rows.rowBox(from).center().y() + step;
    int to = _impl->rows.rowAt(target);
    if (to < 0)
        to = direction > 0 ? int(_records.size()) - 1 : 0;
    _keyRow = to;
    _impl->highlightVisible = false;
    // Where the list could not move a whole screen, the row still moves by one.
    if (to == from)
        _keyRow = qBound(0, from + direction, int(_records.size()) - 1);
    scrollRowIntoView(_keyRow);
    update();
    offerKeyRowFocus();
    return true;
}

// The keyboard's row is where a screen reader's focus is too.
void ScrollList::offerKeyRowFocus()
{
    Stage* stage = Stage::of(this);
    if (stage && stage->focusChain())
        stage->focusChain()->offerFocus(this, _keyRow);
}

bool ScrollList::tapKeyRow()
{
    if (!_active || _keyRow < 0 || _keyRow >= _records.size())
        return false;
    report(_keyRow, false);
    return true;
}

ScrollPlace ScrollList::place() const
{
    ScrollPlace place;
    place.keyRow = _keyRow;
    const int top = _impl->rows.rowAt(_scrollY);
    if (top < 0)
        return place;
    const QRectF box = _impl->rows.rowBox(top);
    place.topRow = top;
    // A share of the row rather than pixels, so it holds when row heights change: 20 px into a row
    // of 80 is 0.25, and moveTo() then goes 30 px into a row of 120.
    place.intoTopRow = box.height() > 0 ? (_scrollY - box.top()) / box.height() : 0;
    return place;
}

void ScrollList::moveTo(const ScrollPlace& place)
{
    if (_records.isEmpty())
        return;
    const int last = int(_records.size()) - 1;
    const QRectF top = _impl->rows.rowBox(qBound(0, place.topRow, last));
    setScrollPosition(top.top() + place.intoTopRow * top.height());
    _keyRow = place.keyRow < 0 ? -1 : qMin(place.keyRow, last);
    _impl->highlightVisible = false;
    // After the position, so that the key row wins where the two disagree.
    if (_keyRow >= 0)
        scrollRowIntoView(_keyRow);
    update();
}

void ScrollList::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (!_active || _impl->destroyed || event->orientation() != Qt::Vertical) {
        event->ignore();
        return;
    }
    event->accept();
    // Touchpads tell pixels; a wheel tells angles, a notch being some lines.
    const qreal pixels = !event->pixelDelta().isNull()
        ? event->pixelDelta().y()
        : qreal(event->delta()) / WHEEL_NOTCH * QGuiApplication::styleHints()->wheelScrollLines()
            * WHEEL_LINE_PX;
    // A turn away from the user is positive and scrolls up, hence the minus. One notch at 3 lines
    // is 120 / 120 * 3 * 20 = 60 px.
    setScrollPosition(_scrollY - pixels);
}

const RowLayout& ScrollList::rows() const
{
    return _impl->rows;
}

void ScrollList::destroy()
{
    if (_impl->destroyed)
        return;
    // Set first, so a second call returns at once and input arriving before the deletion is
    // ignored.
    _impl->destroyed = true;
    _active = false;
    cancelTouch();
    _impl->clearTimer->stop();
    if (_impl->scroller)
        _impl->scroller->stop();
    // Its own reports only: who watches for its end (a screen reader's cache) still must
    // hear of it.
    disconnect(this, &ScrollList::tapped, nullptr, nullptr);
    disconnect(this, &ScrollList::longClicked, nullptr, nullptr);
    setParentItem(nullptr);
    if (scene())
        scene()->removeItem(this);
    // Deferred, because a receiver of tapped() may call this while report() is still running on
    // the list.
    deleteLater();
}

QScroller* ScrollList::scroller()
{
    if (_impl->scroller)
        return _impl->scroller;
    QScroller* scroller = QScroller::scroller(this);
    QScrollerProperties properties = scroller->scrollerProperties();
    // The list stays within its range and takes the press at once (taps and holds are
    // judged here, on the app's clock).
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    // Dragging starts where a tap ends.
    const qreal pixelsPerMeter = scroller->pixelPerMeter().y();
    // The metric is in metres: at 4000 px per metre the slop of 10 px is 0.0025.
    if (pixelsPerMeter > 0)
        properties.setScrollMetric(
            QScrollerProperties::DragStartDistance, TAP_SLOP_PX / pixelsPerMeter);
    scroller->setScrollerProperties(properties);
    _impl->scroller = scroller;
    return scroller;
}

bool ScrollList::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto* prepare = static_cast<QScrollPrepareEvent*>(event);
        if (!_active || _impl->destroyed) {
            prepare->ignore();
            return true;
        }
        prepare->setViewportSize(QSizeF(_box.width, _box.height));
        prepare->setContentPosRange(QRectF(0, 0, 0, maxScroll()));
        prepare->setContentPos(QPointF(0, _scrollY));
        prepare->accept();
        return true;
    }
    case QEvent::Scroll:
        // Not setScrollPosition(), which would stop the scroller that sent this.
        applyScroll(static_cast<QScrollEvent*>(event)->contentPos().y());
        event->accept();
        return true;
    default:
        return QGraphicsObject::event(event);
    }
}

void ScrollList::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!_active || _impl->destroyed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    QScroller* s = scroller();
    Impl& touch = *_impl;
    touch.touching = true;
    touch.pressPos = event->pos();
    touch.pressRow = _impl->rows.rowAt(event->pos().y() + _scrollY);
    touch.moved = false;
    touch.held = false;
    // Read before the press is handed over, since the press itself ends the Scrolling state.
    touch.beganDuringFling = s->state() == QScroller::Scrolling;
    touch.holdTimer->start();
    // Press, move and release all take their time from the same clock, as the scroller works out
    // the fling's speed from the differences.
    s->handleInput(QScroller::InputPress, event->pos(), _clock.nowMs());
}

void ScrollList::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!_impl->touching)
        return;
    if (QLineF(_impl->pressPos, event->pos()).length() >= TAP_SLOP_PX) {
        // Stays set when the finger comes back, so the touch can no longer become a tap or hold.
        _impl->moved = true;
        _impl->holdTimer->stop();
    }
    scroller()->handleInput(QScroller::InputMove, event->pos(), _clock.nowMs());
}

void ScrollList::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!_impl->touching)
        return;
    if (QLineF(_impl->pressPos, event->pos()).length() >= TAP_SLOP_PX)
        _impl->moved = true;
    const bool tap = !_impl->moved && !_impl->held && !_impl->beganDuringFling;
    const int row = _impl->pressRow;
    // The touch ends and the scroller gets its release before the report, since a receiver may
    // destroy the list.
    cancelTouch();
    scroller()->handleInput(QScroller::InputRelease, event->pos(), _clock.nowMs());
    if (tap)
        report(row, false);
}

void ScrollList::onHoldTick()
{
    if (!_impl->touching || _impl->moved) {
        _impl->holdTimer->stop();
        return;
    }
    if (_impl->holdTimer->tickCount() <= HOLD_TICKS)
        return;
    _impl->holdTimer->stop();
    // Set before the report so that the release is not also a tap. With long clicks disabled the
    // hold reports a tap, while the finger is still down.
    _impl->held = true;
    report(_impl->pressRow, _longClickEnabled);
}

// Makes the moves and release still to come do nothing; moved and held keep their values until the
// next press resets them.
void ScrollList::cancelTouch()
{
    _impl->touching = false;
    _impl->holdTimer->stop();
}

void ScrollList::report(int row, bool longClick)
{
    if (row < 0 || row >= _records.size())
        return;
    _pressedIndex = row;
    _impl->highlightVisible = true;
    update();
    // With the template's flag set, the highlight lasts until something else clears or replaces
    // it; otherwise the timer ends it.
    if (_template.keepPressedHighlight)
        _impl->clearTimer->stop();
    else
        _impl->clearTimer->start();
    // Last: a receiver may load new data or destroy the list.
    const RecordPtr record = _records.at(row);
    if (longClick)
        emit longClicked(record);
    else
        emit tapped(record);
}
