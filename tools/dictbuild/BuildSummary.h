#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace dictbuild {

// The figures of one finished run, as the summary prints them.
struct BuildSummary {
    qsizetype entries = 0;
    qsizetype searchRows = 0;
    qsizetype formRows = 0;
    qsizetype searchKeys = 0;
    qsizetype swedishHeadwords = 0;
    qsizetype englishHeadwords = 0;
    qsizetype swedishEntries = 0;
    qsizetype englishEntries = 0;
    qsizetype swedishRows = 0;
    qsizetype englishRows = 0;

    // What one source gave, repaired, dropped or could not map: "folkets_sv_en",
    // "entries", 39000.
    struct SourceFigure {
        QString source;
        QString what;
        qsizetype count = 0;
    };
    QList<SourceFigure> sources;
    // Source name and the number of its lines that were skipped as malformed.
    QList<QPair<QString, qsizetype>> skippedLines;

    void add(const QString& source, const QString& what, qsizetype count)
    {
        sources.append(SourceFigure { source, what, count });
    }
    qsizetype totalSkipped() const;
    // Every figure as "name" and count, the totals first ("entries"), then the sources'
    // ("folkets_sv_en: entries"); the file keeps them in build_summary.
    QList<QPair<QString, qsizetype>> figures() const;
    // Several lines of "name: figure", ending with a line feed.
    QString text() const;
};

} // namespace dictbuild
