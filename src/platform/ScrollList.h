#pragma once

#include "core/Record.h"
#include "platform/ScrollPlace.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPointer>
#include <QVector>
#include <functional>

class Clock;
class QScroller;
class RowLayout;
class Timer;

// One named text slot of a row, filled from the record field of the same name.
// Text that is well-formed markup with at least one element renders as rich text
// (b, i, br, span, font size, colour; line feeds as line breaks); other text, and
// every text of a `plainText` slot, as is.
struct RowSlot {
    QString name;
    qreal fontSize = 16; // px
    QColor color = Qt::black;
    bool fillWidth = false; // takes the rest of the row and wraps (entry text)
    bool plainText = false; // never read as markup (stored words shown as they are)
    int maxChars = 0; // above 0: a longer text shows its first maxChars characters and "..."

    bool operator==(const RowSlot& o) const
    {
        return name == o.name && fontSize == o.fontSize && color == o.color
            && fillWidth == o.fillWidth && plainText == o.plainText && maxChars == o.maxChars;
    }
};

// A row's text in `slot`, made from its record.
using RowSlotText = std::function<QString(const Record& record, const RowSlot& slot)>;

// How a row is drawn: slots laid out side by side (centred vertically) with `gap`
// between them, or stacked when `horizontal` is false.
struct RowTemplate {
    QString listId;
    QVector<RowSlot> rowSlots; // not "slots": that is a Qt keyword
    qreal gap = 25;
    bool horizontal = true;
    bool keepPressedHighlight = false; // the pressed row stays highlighted after a tap

    bool operator==(const RowTemplate& o) const
    {
        return listId == o.listId && rowSlots == o.rowSlots && gap == o.gap
            && horizontal == o.horizontal && keepPressedHighlight == o.keepPressedHighlight;
    }
};

// The list's box: size, colours and the gap above and below each row's content. The
// colours default to the app's list look, which is written down here and nowhere else.
struct ListBox {
    static constexpr QRgb SEPARATOR_COLOR = 0xDFDFDF; // light grey
    static constexpr QRgb HIGHLIGHT_COLOR = 0xD6E4EC; // light blue-grey, a pressed row

    qreal width = 0;
    qreal height = 0;
    QColor separatorColor { SEPARATOR_COLOR };
    QColor highlightColor { HIGHLIGHT_COLOR };
    qreal verticalGap = 20;
    // Scroll room below the last row, so that it can rise clear of what a page lays
    // over the list's bottom.
    qreal endMargin = 0;

    bool operator==(const ListBox& o) const
    {
        return width == o.width && height == o.height && separatorColor == o.separatorColor
            && highlightColor == o.highlightColor && verticalGap == o.verticalGap
            && endMargin == o.endMargin;
    }
};

// The toolkit's scrolling list. Rows are drawn from a template; the content scrolls
// by drag and fling (QScroller) within [0, contentHeight + endMargin - height]. A
// release after less than 10 px of movement that did not start during a fling is a tap; a touch
// that stays within 10 px for more than ten ticks of 40 ms is a hold, reported at
// once as a long click (or as a tap when long clicks are off); the release after a
// hold reports nothing. The wheel and the touchpad scroll it too, and the keyboard
// moves a row highlight of its own through it. Taps highlight the row and clear it 200 ms later unless the
// template keeps it. Rows are clipped to the box; the list draws no mask over
// anything its parent draws above it.
class ScrollList : public QGraphicsObject {
    Q_OBJECT
public:
    // Placed beneath every other child of `parent`, at (0, 0) of it.
    ScrollList(
        const RowTemplate& rowTemplate, const ListBox& box, Clock& clock, QGraphicsItem* parent);
    ~ScrollList() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // One row per record, in order; keeps the very record objects. Each slot shows
    // `text` of the record, or without it the record's field of the slot's name.
    void setData(const RecordList& records, const RowSlotText& text = {});
    const RecordList& data() const { return _records; }

    qreal contentHeight() const;
    qreal scrollPosition() const { return _scrollY; }
    void setScrollPosition(qreal y); // clamped to the scroll range

    bool isActive() const { return _active; }
    void setActive(bool active); // off: neither the list nor its rows take touches
    void setLongClickEnabled(bool enabled) { _longClickEnabled = enabled; }
    bool longClickEnabled() const { return _longClickEnabled; }

    void setHighlightPressed(bool on) { _highlightPressed = on; }

    // Reports the row as a tap (or a long click) on it does, highlight included; for
    // the keyboard and assistive technology. Nothing for a row out of range.
    void activateRow(int row, bool longClick = false);

    int pressedIndex() const { return _pressedIndex; } // -1 when none
    RecordPtr pressedRecord() const;
    QRectF rowStageBox(int index) const; // the row's box on the stage
    void clearHighlight();
    bool isRowHighlighted(int index) const; // drawn highlighted now
    const RowLayout& rows() const; // the laid-out rows, for tests and accessibility
    const RowTemplate& rowTemplate() const { return _template; }
    const ListBox& TEST_box() const { return _box; }

    // Whether the list was made with this template and box.
    bool drawsAs(const RowTemplate& rowTemplate, const ListBox& box) const
    {
        return _template == rowTemplate && _box == box;
    }
    // As a list just made: at the top, still, taking touches, no touch under way. The
    // rows stay until the next setData.
    void startOver();
    // The keyboard's row, drawn highlighted while no tap's highlight shows; -1 for none
    // (and after every setData()).
    int keyRow() const { return _keyRow; }
    // Moves it `rows` on (from none: to the first row in view), within the rows, and
    // scrolls it into view. False without rows.
    bool moveKeyRow(int rows);
    // A screen on (`direction` 1) or back (-1): the list scrolls by its height and the
    // keyboard's row follows by as much. False without rows.
    bool pageKeyRow(int direction);
    // Reports the keyboard's row as a tap would; false when there is none.
    bool tapKeyRow();
    // Where the list stands now.
    ScrollPlace place() const;
    // Back to `place` over the rows shown now: scrolled there as far as the scroll range
    // allows, then the keyboard's row (within the rows) scrolled into view. Nothing
    // without rows.
    void moveTo(const ScrollPlace& place);

    // Releases timers, the scroller and the listeners, and leaves the scene; the
    // object is deleted later.
    void destroy();

signals:
    void tapped(RecordPtr record);
    void longClicked(RecordPtr record);

protected:
    bool event(QEvent* event) override; // the scroller's prepare and scroll events
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // The wheel's notches (lines of the system's setting) or a touchpad's pixels.
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    qreal maxScroll() const;
    void applyScroll(qreal y);
    int highlightedRow() const; // -1 when none is drawn highlighted
    QScroller* scroller();
    void onHoldTick();
    void cancelTouch();
    void report(int row, bool longClick);
    int firstRowInView() const;
    void scrollRowIntoView(int row);
    void offerKeyRowFocus();

    struct Impl;
    RowTemplate _template;
    ListBox _box;
    Clock& _clock;
    RecordList _records;
    qreal _scrollY = 0;
    bool _active = true;
    bool _longClickEnabled = true;
    bool _highlightPressed = true;
    int _pressedIndex = -1;
    int _keyRow = -1;
    QScopedPointer<Impl> _impl;
};
