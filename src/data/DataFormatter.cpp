#include "data/DataFormatter.h"

#include "core/Graphemes.h"

namespace {

const QString VALUE_KEY = QString::fromLatin1(DataFormatter::VALUE);
const QString CACHED_KEY = QString::fromLatin1(DataFormatter::CACHED_VALUE);
const QString BOLD_OPEN = QStringLiteral("<b>");
const QString BOLD_CLOSE = QStringLiteral("</b>");

QString valueOf(const RecordPtr& record)
{
    return record->value(VALUE_KEY).toString();
}

bool isMarkupChar(char32_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
        || (u >= 0xE000 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0x10FFFF);
}

// The row's markup parser refuses the whole row for one control character or lone
// surrogate, and would show the tags; such characters have nothing to show anyway.
QString withoutUnmarkableChars(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (isMarkupChar(QChar::surrogateToUcs4(c, text.at(i + 1))))
                kept.append(c).append(text.at(i + 1));
            ++i;
            continue;
        }
        if (!c.isSurrogate() && isMarkupChar(c.unicode()))
            kept.append(c);
    }
    return kept;
}

} // namespace

void DataFormatter::cacheValue(const RecordList& records)
{
    for (const RecordPtr& record : records)
        record->insert(CACHED_KEY, valueOf(record));
}

void DataFormatter::restoreCacheValue(const RecordList& records)
{
    for (const RecordPtr& record : records) {
        const QString cached = record->value(CACHED_KEY).toString();
        if (!cached.isEmpty())
            record->insert(VALUE_KEY, cached);
    }
}

void DataFormatter::cropText(const RecordList& records, int maxChars)
{
    for (const RecordPtr& record : records) {
        const QString value = valueOf(record);
        const QString cut = cropped(value, maxChars);
        if (cut.constData() != value.constData()) // a new text only where it was cut
            record->insert(VALUE_KEY, cut);
    }
}

QString DataFormatter::cropped(const QString& value, int maxChars)
{
    return Graphemes::cut(value, maxChars);
}

void DataFormatter::selectPrefix(
    const RecordList& records, const std::optional<QString>& typed, ValueKind kind)
{
    if (!typed)
        return;
    for (const RecordPtr& record : records)
        record->insert(VALUE_KEY, withPrefixMarked(valueOf(record), *typed, kind));
}

QString DataFormatter::withPrefixMarked(const QString& value, const QString& typed, ValueKind kind)
{
    const int n = Graphemes::count(removeWhitespace(typed));
    const bool plain = kind == ValueKind::PlainText;
    const QString shown = plain ? withoutUnmarkableChars(value) : value;
    // Split before escaping: n counts characters of the headword, not of its markup.
    const qsizetype split = Graphemes::after(shown, n);
    QString head = shown.left(split);
    QString rest = shown.mid(split);
    if (plain) {
        head = head.toHtmlEscaped();
        rest = rest.toHtmlEscaped();
    }
    return BOLD_OPEN + QLatin1Char(' ') + head + BOLD_CLOSE + rest;
}

void DataFormatter::deselectPrefix(const RecordList& records)
{
    for (const RecordPtr& record : records) {
        QString value = valueOf(record);
        const qsizetype open = value.indexOf(BOLD_OPEN);
        if (open >= 0)
            value.remove(open, BOLD_OPEN.size());
        const qsizetype close = value.indexOf(BOLD_CLOSE);
        if (close >= 0)
            value.remove(close, BOLD_CLOSE.size());
        if (open >= 0 || close >= 0)
            record->insert(VALUE_KEY, value);
    }
}

QString DataFormatter::removeWhitespace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!(space && inRun))
            result.append(c);
        inRun = space;
    }
    return result;
}
