#include "platform/RowLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <algorithm>

struct RowLayout::PlacedSlot {
    std::unique_ptr<QTextDocument> doc;
    QPointF pos; // relative to the row's content box
    QColor color;
    bool rich = false;
};

struct RowLayout::Row {
    std::vector<PlacedSlot> parts;
    qreal top = 0;
    qreal contentHeight = 0;
};

namespace {

QFont slotFont(const RowSlot& slot)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, qRound(slot.fontSize)));
    return font;
}

} // namespace

RowLayout::RowLayout(const RowTemplate& rowTemplate, const ListBox& box)
    : _template(rowTemplate)
    , _box(box)
{ }

RowLayout::~RowLayout() = default;

bool RowLayout::isRichMarkup(const QString& text)
{
    if (!text.contains(QLatin1Char('<')))
        return false;
    QXmlStreamReader xml(QLatin1String("<r>") + text + QLatin1String("</r>"));
    int elements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    }
    return !xml.hasError() && elements > 1;
}

void RowLayout::build(const RecordList& records)
{
    _rows.clear();
    _rows.resize(records.size());
    qreal top = 0;
    for (int i = 0; i < records.size(); ++i) {
        Row& row = _rows[size_t(i)];
        const Record* record = records.at(i).data();
        for (const RowSlot& slot : _template.rowSlots) {
            PlacedSlot placed;
            placed.color = slot.color;
            placed.doc = std::make_unique<QTextDocument>();
            placed.doc->setDocumentMargin(0);
            placed.doc->setDefaultFont(slotFont(slot));
            placed.doc->setUndoRedoEnabled(false);
            const QString text = record ? record->value(slot.name).toString() : QString();
            placed.rich = isRichMarkup(text);
            if (placed.rich) {
                // pre-wrap keeps leading spaces (the bold run of a typed prefix starts
                // with one) and turns line feeds into line breaks.
                placed.doc->setHtml(QLatin1String("<div style=\"white-space:pre-wrap\">") + text
                    + QLatin1String("</div>"));
            } else {
                placed.doc->setPlainText(text);
            }
            row.parts.push_back(std::move(placed));
        }
        layOutRow(row);
        row.top = top;
        top += row.contentHeight + 2 * _box.verticalGap;
    }
    _contentHeight = top;
}

void RowLayout::layOutRow(Row& row) const
{
    const qreal inner = qMax<qreal>(1, _box.width - 2 * PADDING_X);
    const int n = int(row.parts.size());
    if (!_template.horizontal) {
        qreal y = 0;
        for (int s = 0; s < n; ++s) {
            QTextDocument* doc = row.parts[size_t(s)].doc.get();
            if (_template.rowSlots.at(s).fillWidth)
                doc->setTextWidth(inner);
            row.parts[size_t(s)].pos = QPointF(PADDING_X, y);
            y += doc->size().height() + (s + 1 < n ? _template.gap : 0);
        }
        row.contentHeight = y;
        return;
    }

    // Fixed parts take their natural width; fill parts share what is left and wrap.
    qreal fixed = 0;
    int fills = 0;
    for (int s = 0; s < n; ++s) {
        if (_template.rowSlots.at(s).fillWidth)
            ++fills;
        else
            fixed += row.parts[size_t(s)].doc->idealWidth();
    }
    const qreal gaps = n > 1 ? _template.gap * (n - 1) : 0;
    const qreal fillWidth = fills ? qMax<qreal>(1, (inner - fixed - gaps) / fills) : 0;
    qreal x = PADDING_X;
    qreal height = 0;
    for (int s = 0; s < n; ++s) {
        QTextDocument* doc = row.parts[size_t(s)].doc.get();
        const bool fill = _template.rowSlots.at(s).fillWidth;
        if (fill)
            doc->setTextWidth(fillWidth);
        row.parts[size_t(s)].pos.setX(x);
        x += (fill ? fillWidth : doc->idealWidth()) + _template.gap;
        height = qMax(height, doc->size().height());
    }
    for (PlacedSlot& placed : row.parts)
        placed.pos.setY((height - placed.doc->size().height()) / 2);
    row.contentHeight = height;
}

int RowLayout::count() const
{
    return int(_rows.size());
}

QRectF RowLayout::rowBox(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const Row& row = _rows[size_t(index)];
    return QRectF(0, row.top, _box.width, row.contentHeight + 2 * _box.verticalGap);
}

int RowLayout::rowAt(qreal contentY) const
{
    if (_rows.empty() || contentY < 0 || contentY >= _contentHeight)
        return -1;
    auto it = std::upper_bound(
        _rows.begin(), _rows.end(), contentY, [](qreal y, const Row& row) { return y < row.top; });
    return int(it - _rows.begin()) - 1;
}

QString RowLayout::shownText(int row, int slot) const
{
    if (row < 0 || row >= count() || slot < 0 || slot >= int(_rows[size_t(row)].parts.size()))
        return {};
    return _rows[size_t(row)].parts[size_t(slot)].doc->toPlainText();
}

bool RowLayout::isRich(int row, int slot) const
{
    if (row < 0 || row >= count() || slot < 0 || slot >= int(_rows[size_t(row)].parts.size()))
        return false;
    return _rows[size_t(row)].parts[size_t(slot)].rich;
}

void RowLayout::paint(QPainter* painter, qreal scrollY, qreal viewHeight, int highlighted,
    const QColor& highlight) const
{
    const qreal width = _box.width;
    painter->fillRect(QRectF(0, -scrollY, width, 1), _box.separatorColor);
    const int first = qMax(0, rowAt(qMax<qreal>(0, scrollY)));
    for (int i = first; i < count(); ++i) {
        const Row& row = _rows[size_t(i)];
        const qreal y = row.top - scrollY;
        if (y >= viewHeight)
            break;
        const qreal pitch = row.contentHeight + 2 * _box.verticalGap;
        if (i == highlighted)
            painter->fillRect(QRectF(0, y + 1, width, pitch - 1), highlight);
        for (const PlacedSlot& placed : row.parts) {
            painter->save();
            painter->translate(placed.pos + QPointF(0, y + _box.verticalGap));
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, placed.color);
            placed.doc->documentLayout()->draw(painter, context);
            painter->restore();
        }
        painter->fillRect(QRectF(0, y + pitch, width, 1), _box.separatorColor);
    }
}
