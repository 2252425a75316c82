#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

namespace dictbuild {

// The inflected forms of a set of words from a hunspell dictionary, expanded by
// unmunch. Only the .dic lines of the wanted words are expanded, in one run.
class Inflections {
public:
    struct Result {
        // Keyed by word; words the .dic does not have, or that have no forms, are absent.
        QHash<QString, QStringList> forms;
        // Unreadable .dic lines.
        qsizetype skipped = 0;
        // Empty on success; otherwise what failed (file, encoding, unmunch).
        QString error;
    };

    // unmunch is the program to run.
    static Result of(const QSet<QString>& words, const QString& dicPath, const QString& affPath,
        const QString& unmunch);
};

} // namespace dictbuild
