#include "view/pages/SearchRowText.h"

#include "data/SearchFallback.h"
#include "view/pages/WordListPage.h"

namespace {

// A part within its split, or a suggestion.
QString fallbackText(const Record& record, const QString& kind)
{
    const QString value = record.value(QString::fromLatin1(DataFormatter::VALUE)).toString();
    if (kind != QLatin1String(SearchFallback::KIND_PART))
        return QStringLiteral("<i>%1</i> %2")
            .arg(QString::fromLatin1(WordListPage::SUGGESTION_MARK), value.toHtmlEscaped());
    QStringList parts = record.value(QString::fromLatin1(SearchFallback::PARTS)).toStringList();
    for (QString& part : parts)
        part = part.toHtmlEscaped();
    const int index = record.value(QString::fromLatin1(SearchFallback::PART_INDEX)).toInt();
    if (index >= 0 && index < parts.size())
        parts[index] = QStringLiteral("<b>%1</b>").arg(parts.at(index));
    return parts.join(QString::fromLatin1(WordListPage::PART_SEPARATOR));
}

} // namespace

QString SearchRowText::of(const Record& record, const QString& typed, DataFormatter::ValueKind kind)
{
    const auto fallback = record.constFind(QString::fromLatin1(SearchFallback::KIND));
    if (fallback != record.constEnd())
        return fallbackText(record, fallback->toString());
    const QString value = record.value(QString::fromLatin1(DataFormatter::VALUE)).toString();
    return DataFormatter::withPrefixMarked(
        DataFormatter::cropped(value, WordListPage::MAX_CHAR), typed, kind);
}
