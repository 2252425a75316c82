#include "BuildSummary.h"

namespace dictbuild {

qsizetype BuildSummary::totalSkipped() const
{
    qsizetype total = 0;
    for (const auto& source : skippedLines)
        total += source.second;
    return total;
}

QList<QPair<QString, qsizetype>> BuildSummary::figures() const
{
    QList<QPair<QString, qsizetype>> all = {
        { QStringLiteral("entries"), entries },
        { QStringLiteral("search rows"), searchRows },
        { QStringLiteral("search rows: inflected forms"), formRows },
        { QStringLiteral("search keys"), searchKeys },
        { QStringLiteral("sv: headwords"), swedishHeadwords },
        { QStringLiteral("sv: entries"), swedishEntries },
        { QStringLiteral("sv: search rows"), swedishRows },
        { QStringLiteral("en: headwords"), englishHeadwords },
        { QStringLiteral("en: entries"), englishEntries },
        { QStringLiteral("en: search rows"), englishRows },
    };
    for (const SourceFigure& figure : sources)
        all.append({ figure.source + QStringLiteral(": ") + figure.what, figure.count });
    for (const auto& source : skippedLines)
        all.append({ source.first + QStringLiteral(": skipped lines"), source.second });
    return all;
}

QString BuildSummary::text() const
{
    QString out;
    for (const auto& figure : figures())
        out += QStringLiteral("%1: %2\n").arg(figure.first).arg(figure.second);
    out += QStringLiteral("skipped source lines: %1\n").arg(totalSkipped());
    return out;
}

} // namespace dictbuild
