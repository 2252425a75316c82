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
    qsizetype swedishHeadwords = 0;
    qsizetype englishHeadwords = 0;
    qsizetype swedishEntries = 0;
    qsizetype englishEntries = 0;
    // Source name and the number of its lines that were skipped as malformed.
    QList<QPair<QString, qsizetype>> skippedLines;

    qsizetype totalSkipped() const;
    // Several lines of "name: figure", ending with a line feed.
    QString text() const;
};

} // namespace dictbuild
