#include "BuildSummary.h"

namespace dictbuild {

qsizetype BuildSummary::totalSkipped() const
{
    qsizetype total = 0;
    for (const auto& source : skippedLines)
        total += source.second;
    return total;
}

QString BuildSummary::text() const
{
    QString out;
    const auto line = [&out](const QString& name, qsizetype figure) {
        out += QStringLiteral("%1: %2\n").arg(name).arg(figure);
    };
    line(QStringLiteral("entries"), entries);
    line(QStringLiteral("search rows"), searchRows);
    line(QStringLiteral("  of them inflected forms"), formRows);
    line(QStringLiteral("Swedish headwords"), swedishHeadwords);
    line(QStringLiteral("Swedish entries"), swedishEntries);
    line(QStringLiteral("English headwords"), englishHeadwords);
    line(QStringLiteral("English entries"), englishEntries);
    line(QStringLiteral("skipped source lines"), totalSkipped());
    for (const auto& source : skippedLines) {
        if (source.second > 0)
            line(QStringLiteral("  in ") + source.first, source.second);
    }
    return out;
}

} // namespace dictbuild
