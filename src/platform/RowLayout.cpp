#include "platform/RowLayout.h"

#include "core/Graphemes.h"
#include "platform/SimpleMarkupReader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <algorithm>

struct RowLayout::SlotText {
    std::unique_ptr<QTextDocument> doc;
    bool rich = false;
};

struct RowLayout::Row {
    std::vector<QString> sources; // the slots' texts as built
    std::vector<std::shared_ptr<SlotText>> texts; // parsed on first use
    std::vector<QPointF> pos; // each slot's, relative to the row's content box
    qreal top = 0;
    qreal contentHeight = 0;
};

namespace {

QString cutToSlot(const QString& text, const RowSlot& slot)
{
    return slot.maxChars > 0 ? Graphemes::cut(text, slot.maxChars) : text;
}

QFont slotFont(const RowSlot& slot)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, qRound(slot.fontSize)));
    return font;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Whether `text` is surely well-formed markup with an element, without an XML reader:
// true only for elements without attributes around character data that uses no more
// than the five predefined entities (what the list is mostly given: a bold run of a
// typed prefix). False means "ask the reader", not "not markup".
bool isSimpleMarkup(const QString& text)
{
    static const QLatin1String ENTITIES[] = { QLatin1String("&amp;"), QLatin1String("&lt;"),
        QLatin1String("&gt;"), QLatin1String("&quot;"), QLatin1String("&apos;") };
    QVarLengthArray<QStringView, 4> open;
    int elements = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            const bool closing = i + 1 < n && text.at(i + 1) == QLatin1Char('/');
            const qsizetype start = i + 1 + (closing ? 1 : 0);
            qsizetype end = start;
            if (end >= n || !isAsciiLetter(text.at(end)))
                return false;
            while (end < n && isAsciiLetterOrDigit(text.at(end)))
                ++end;
            if (end >= n || text.at(end) != QLatin1Char('>'))
                return false;
            const QStringView name = QStringView(text).mid(start, end - start);
            if (closing) {
                if (open.isEmpty() || open.last() != name)
                    return false;
                open.removeLast();
            } else {
                open.append(name);
                ++elements;
            }
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const QStringView rest = QStringView(text).mid(i);
            const QLatin1String* entity = std::find_if(std::begin(ENTITIES), std::end(ENTITIES),
                [rest](QLatin1String e) { return rest.startsWith(e); });
            if (entity == std::end(ENTITIES))
                return false;
            i += entity->size();
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
        if (control || c.isSurrogate() || u >= 0xFFFE)
            return false;
        // "]]>" may not stand in character data.
        if (c == QLatin1Char('>') && i >= 2 && text.at(i - 1) == QLatin1Char(']')
            && text.at(i - 2) == QLatin1Char(']'))
            return false;
        ++i;
    }
    return open.isEmpty() && elements > 0;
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
    if (isSimpleMarkup(text))
        return true;
    QXmlStreamReader xml(QLatin1String("<r>") + text + QLatin1String("</r>"));
    int elements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    }
    return !xml.hasError() && elements > 1;
}

void RowLayout::build(const RecordList& records, const RowSlotText& text)
{
    const int slotCount = int(_template.rowSlots.size());
    const std::vector<QFont> previousFonts = std::move(_fonts);
    _fonts.clear();
    for (const RowSlot& slot : _template.rowSlots)
        _fonts.push_back(slotFont(slot));
    // The texts of the last build stay at hand for this one: typing on, and the language
    // slot above all, shows many of them again. Not across a change of font.
    if (_fonts == previousFonts && _shared.size() == size_t(slotCount))
        _previous = std::move(_shared);
    else
        _previous.assign(size_t(slotCount), SharedTexts());
    _shared.assign(size_t(slotCount), SharedTexts());
    _laidOut = 0;
    _rows.clear();
    _rows.resize(size_t(records.size()));
    for (int i = 0; i < records.size(); ++i) {
        Row& row = _rows[size_t(i)];
        const Record* record = records.at(i).data();
        row.sources.reserve(size_t(slotCount));
        for (const RowSlot& slot : _template.rowSlots) {
            QString source;
            if (record)
                source = text ? text(*record, slot) : record->value(slot.name).toString();
            row.sources.push_back(cutToSlot(source, slot));
        }
        row.texts.resize(size_t(slotCount));
        row.pos.resize(size_t(slotCount));
    }
}

bool RowLayout::shares(int slot) const
{
    // A fill slot beside others wraps in what they leave, which differs from row to row.
    return !(_template.horizontal && _template.rowSlots.at(slot).fillWidth);
}

std::shared_ptr<RowLayout::SlotText> RowLayout::parse(int slot, const QString& text) const
{
    auto parsed = std::make_shared<SlotText>();
    parsed->doc = std::make_unique<QTextDocument>();
    QTextDocument* doc = parsed->doc.get();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(_fonts[size_t(slot)]);
    doc->setUndoRedoEnabled(false);
    parsed->rich = !_template.rowSlots.at(slot).plainText && isRichMarkup(text);
    if (!parsed->rich) {
        doc->setPlainText(text);
    } else if (!SimpleMarkupReader::read(text, doc)) {
        // pre-wrap keeps leading spaces (the bold run of a typed prefix starts with one)
        // and turns line feeds into line breaks.
        doc->setHtml(
            QLatin1String("<div style=\"white-space:pre-wrap\">") + text + QLatin1String("</div>"));
    }
    // A block's layout drops its shaped glyphs once its lines are made, and drawing
    // would shape the text again; a row is drawn right after it is laid out, and again
    // on every repaint, so it keeps them.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    return parsed;
}

const RowLayout::SlotText& RowLayout::slotText(int row, int slot) const
{
    Row& r = _rows[size_t(row)];
    std::shared_ptr<SlotText>& text = r.texts[size_t(slot)];
    if (text)
        return *text;
    const QString& source = r.sources[size_t(slot)];
    if (!shares(slot)) {
        text = parse(slot, source);
        return *text;
    }
    std::shared_ptr<SlotText>& shared = _shared[size_t(slot)][source];
    if (!shared) {
        const auto kept = _previous[size_t(slot)].constFind(source);
        shared = kept != _previous[size_t(slot)].cend() ? kept.value() : parse(slot, source);
    }
    text = shared;
    return *text;
}

void RowLayout::layOutThrough(int index) const
{
    const int last = qMin(index, count() - 1);
    qreal top = laidOutBottom();
    for (; _laidOut <= last; ++_laidOut) {
        Row& row = _rows[size_t(_laidOut)];
        for (int s = 0; s < int(row.texts.size()); ++s)
            slotText(_laidOut, s);
        layOutRow(row);
        row.top = top;
        top += row.contentHeight + 2 * _box.verticalGap;
    }
}

qreal RowLayout::laidOutBottom() const
{
    if (_laidOut == 0)
        return 0;
    const Row& row = _rows[size_t(_laidOut - 1)];
    return row.top + row.contentHeight + 2 * _box.verticalGap;
}

void RowLayout::layOutRow(Row& row) const
{
    const qreal inner = qMax<qreal>(1, _box.width - 2 * PADDING_X);
    const int n = int(row.texts.size());
    auto doc = [&row](int s) { return row.texts[size_t(s)]->doc.get(); };
    if (!_template.horizontal) {
        qreal y = 0;
        for (int s = 0; s < n; ++s) {
            if (_template.rowSlots.at(s).fillWidth)
                doc(s)->setTextWidth(inner);
            row.pos[size_t(s)] = QPointF(PADDING_X, y);
            y += doc(s)->size().height() + (s + 1 < n ? _template.gap : 0);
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
            fixed += doc(s)->idealWidth();
    }
    const qreal gaps = n > 1 ? _template.gap * (n - 1) : 0;
    const qreal fillWidth = fills ? qMax<qreal>(1, (inner - fixed - gaps) / fills) : 0;
    qreal x = PADDING_X;
    qreal height = 0;
    for (int s = 0; s < n; ++s) {
        const bool fill = _template.rowSlots.at(s).fillWidth;
        if (fill)
            doc(s)->setTextWidth(fillWidth);
        row.pos[size_t(s)].setX(x);
        x += (fill ? fillWidth : doc(s)->idealWidth()) + _template.gap;
        height = qMax(height, doc(s)->size().height());
    }
    for (int s = 0; s < n; ++s)
        row.pos[size_t(s)].setY((height - doc(s)->size().height()) / 2);
    row.contentHeight = height;
}

int RowLayout::count() const
{
    return int(_rows.size());
}

qreal RowLayout::contentHeight() const
{
    layOutThrough(count() - 1);
    return laidOutBottom();
}

QRectF RowLayout::rowBox(int index) const
{
    if (index < 0 || index >= count())
        return {};
    layOutThrough(index);
    const Row& row = _rows[size_t(index)];
    return QRectF(0, row.top, _box.width, row.contentHeight + 2 * _box.verticalGap);
}

int RowLayout::rowAt(qreal contentY) const
{
    if (_rows.empty() || contentY < 0)
        return -1;
    while (_laidOut < count() && laidOutBottom() <= contentY)
        layOutThrough(_laidOut);
    if (contentY >= laidOutBottom())
        return -1;
    const auto end = _rows.begin() + _laidOut;
    auto it = std::upper_bound(
        _rows.begin(), end, contentY, [](qreal y, const Row& row) { return y < row.top; });
    return int(it - _rows.begin()) - 1;
}

bool RowLayout::hasSlot(int row, int slot) const
{
    return row >= 0 && row < count() && slot >= 0 && slot < int(_template.rowSlots.size());
}

QString RowLayout::shownText(int row, int slot) const
{
    return hasSlot(row, slot) ? slotText(row, slot).doc->toPlainText() : QString();
}

bool RowLayout::isRich(int row, int slot) const
{
    return hasSlot(row, slot) && slotText(row, slot).rich;
}

void RowLayout::paint(QPainter* painter, qreal scrollY, qreal viewHeight, int highlighted,
    const QColor& highlight) const
{
    const qreal width = _box.width;
    painter->fillRect(QRectF(0, -scrollY, width, 1), _box.separatorColor);
    const int first = qMax(0, rowAt(qMax<qreal>(0, scrollY)));
    for (int i = first; i < count(); ++i) {
        // Rows are visited in order: a row not laid out yet starts where the last ends.
        const qreal top = i < _laidOut ? _rows[size_t(i)].top : laidOutBottom();
        const qreal y = top - scrollY;
        if (y >= viewHeight)
            break;
        layOutThrough(i);
        const Row& row = _rows[size_t(i)];
        const qreal pitch = row.contentHeight + 2 * _box.verticalGap;
        if (i == highlighted)
            painter->fillRect(QRectF(0, y + 1, width, pitch - 1), highlight);
        for (size_t s = 0; s < row.texts.size(); ++s) {
            painter->save();
            const QPointF origin = row.pos[s] + QPointF(0, y + _box.verticalGap);
            painter->translate(origin);
            QAbstractTextDocumentLayout::PaintContext context;
            // Blocks wholly outside the view are not drawn at all (a long entry runs on
            // below it).
            context.clip = QRectF(-origin.x(), -origin.y(), width, viewHeight);
            context.palette.setColor(QPalette::Text, _template.rowSlots.at(int(s)).color);
            row.texts[s]->doc->documentLayout()->draw(painter, context);
            painter->restore();
        }
        painter->fillRect(QRectF(0, y + pitch, width, 1), _box.separatorColor);
    }
}
