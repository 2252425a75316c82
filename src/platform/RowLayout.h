#pragma once

#include "platform/ScrollList.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

// The rows of a ScrollList: each slot's text as a document placed in its row, the rows
// one under another. Row i spans rowBox(i) in content coordinates (0 = the top of the
// first row): its content sits `verticalGap` below the row's top, and the row is content
// height + 2 * verticalGap tall; the separator lines lie along each row's bottom and
// along the very top. A row's texts are parsed and laid out the first time the row is
// drawn or measured (a row's place needs every row above it), so a load costs only the
// rows that are shown; rows showing the same text in a slot share its document, also
// with the build before.
class RowLayout {
public:
    RowLayout(const RowTemplate& rowTemplate, const ListBox& box);
    ~RowLayout();

    // Takes the slots' texts from the records now (`text` of each, or without it the
    // field of the slot's name); later edits of the records do not show until the next
    // build.
    void build(const RecordList& records, const RowSlotText& text = {});

    int count() const;
    qreal contentHeight() const; // lays out every row
    QRectF rowBox(int index) const; // empty for an index out of range
    int rowAt(qreal contentY) const; // -1 above, below or without rows

    // The plain text a slot of a row shows (for tests and accessibility).
    QString shownText(int row, int slot) const;
    bool isRich(int row, int slot) const;
    // How many rows, from the top, have been laid out since the last build.
    int laidOutCount() const { return _laidOut; }

    // Draws the rows that meet [scrollY, scrollY + viewHeight) at y - scrollY, the
    // highlighted row (or none for -1) filled with `highlight` beneath its text.
    void paint(QPainter* painter, qreal scrollY, qreal viewHeight, int highlighted,
        const QColor& highlight) const;

    // Well-formed markup holding at least one element (a headword "R&B" or "a<b" is not).
    static bool isRichMarkup(const QString& text);

    static constexpr qreal PADDING_X = 10; // between the box's sides and the slots

private:
    struct SlotText;
    struct Row;
    using SharedTexts = QHash<QString, std::shared_ptr<SlotText>>;

    bool hasSlot(int row, int slot) const;
    const SlotText& slotText(int row, int slot) const;
    std::shared_ptr<SlotText> parse(int slot, const QString& text) const;
    bool shares(int slot) const;
    void layOutThrough(int index) const;
    void layOutRow(Row& row) const;
    qreal laidOutBottom() const;

    RowTemplate _template;
    ListBox _box;
    std::vector<QFont> _fonts; // one per slot
    // Filled in on demand by the const readers: parsing and layout are caches of build.
    mutable std::vector<Row> _rows;
    mutable std::vector<SharedTexts> _shared; // per slot
    std::vector<SharedTexts> _previous; // the last build's, per slot
    mutable int _laidOut = 0; // rows [0, _laidOut) have their place and height
};
