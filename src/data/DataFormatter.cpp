#include "data/DataFormatter.h"

namespace {

const QString VALUE_KEY = QString::fromLatin1(DataFormatter::VALUE);
const QString CACHED_KEY = QString::fromLatin1(DataFormatter::CACHED_VALUE);
const QString BOLD_OPEN = QStringLiteral("<b>");
const QString BOLD_CLOSE = QStringLiteral("</b>");

QString valueOf(const RecordPtr& record)
{
    return record->value(VALUE_KEY).toString();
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
        if (value.size() > maxChars)
            record->insert(VALUE_KEY, value.left(maxChars) + QStringLiteral("..."));
    }
}

void DataFormatter::selectPrefix(
    const RecordList& records, const std::optional<QString>& typed, ValueKind kind)
{
    if (!typed)
        return;
    const int n = int(removeWhitespace(*typed).size());
    for (const RecordPtr& record : records) {
        const QString value = valueOf(record);
        // Split before escaping: n counts characters of the headword, not of its markup.
        QString head = value.left(n);
        QString rest = value.mid(n);
        if (kind == ValueKind::PlainText) {
            head = head.toHtmlEscaped();
            rest = rest.toHtmlEscaped();
        }
        record->insert(VALUE_KEY, BOLD_OPEN + QLatin1Char(' ') + head + BOLD_CLOSE + rest);
    }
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
