#pragma once

#include <QByteArray>
#include <QList>
#include <QStringConverter>
#include <QStringList>

#include <optional>

namespace dictbuild {

// hunspell-tools' unmunch, which prints every word a .dic/.aff pair can spell.
class Unmunch {
public:
    struct Output {
        QByteArray words;
        // Empty on success; otherwise why the program could not run or failed.
        QString error;
    };

    // Runs program with the two files as its arguments (no shell) and collects what
    // it prints; its diagnostics are discarded.
    static Output run(const QString& program, const QString& dicPath, const QString& affPath);

    // The printed words, one list per group that HunspellDic::GROUP_END closed;
    // nothing when the output does not hold exactly groupCount groups.
    static std::optional<QList<QStringList>> splitGroups(
        const QByteArray& words, qsizetype groupCount, QStringConverter::Encoding encoding);

    // The inflected forms of stem from its group: unique, in printed order, without
    // the stem itself and without parts that only occur inside compounds (those with
    // flags left on, or a hyphen at either end).
    static QStringList formsOf(const QString& stem, const QStringList& group);
};

} // namespace dictbuild
