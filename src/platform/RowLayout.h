#pragma once

#include "platform/ScrollList.h"

#include <QRectF>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

// The rows of a ScrollList laid out once per data load: each slot's text as a document
// placed in its row, the rows one under another. Row i spans rowBox(i) in content
// coordinates (0 = the top of the first row): its content sits `verticalGap` below the
// row's top, and the row is content height + 2 * verticalGap tall; the separator lines
// lie along each row's bottom and along the very top.
class RowLayout {
public:
    RowLayout(const RowTemplate& rowTemplate, const ListBox& box);
    ~RowLayout();

    // Takes the slots' texts from the records now; later edits of the records do not
    // show until the next build.
    void build(const RecordList& records);

    int count() const;
    qreal contentHeight() const { return _contentHeight; }
    QRectF rowBox(int index) const; // empty for an index out of range
    int rowAt(qreal contentY) const; // -1 above, below or without rows

    // The plain text a slot of a row shows (for tests and accessibility).
    QString shownText(int row, int slot) const;
    bool isRich(int row, int slot) const;

    // Draws the rows that meet [scrollY, scrollY + viewHeight) at y - scrollY, the
    // highlighted row (or none for -1) filled with `highlight` beneath its text.
    void paint(QPainter* painter, qreal scrollY, qreal viewHeight, int highlighted,
        const QColor& highlight) const;

    // Well-formed markup holding at least one element (a headword "R&B" or "a<b" is not).
    static bool isRichMarkup(const QString& text);

    static constexpr qreal PADDING_X = 10; // between the box's sides and the slots

private:
    struct PlacedSlot;
    struct Row;

    void layOutRow(Row& row) const;

    RowTemplate _template;
    ListBox _box;
    std::vector<Row> _rows;
    qreal _contentHeight = 0;
};
