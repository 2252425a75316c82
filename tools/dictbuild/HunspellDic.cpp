#include "HunspellDic.h"

#include "SourceFiles.h"

#include <QHash>

#include <algorithm>

namespace dictbuild {

const char* const HunspellDic::GROUP_END = "@@wendra-group-end@@";

namespace {

// The end of the word: the first slash that no backslash escapes, else the first
// space or tab (morphological fields follow it).
qsizetype wordEnd(const QByteArray& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '/' || c == ' ' || c == '\t')
            return i;
    }
    return line.size();
}

} // namespace

HunspellDic::Filtered HunspellDic::filter(
    const QByteArray& dic, const HunspellAffix& affix, const QSet<QString>& wanted)
{
    Filtered result;
    QHash<QString, QList<QByteArray>> linesOf;
    const QList<QByteArray> lines = dic.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('\t') || line.startsWith('#'))
            continue; // blank lines and comments
        if (n == 0 && line.trimmed().toLongLong() > 0)
            continue; // the word count
        const qsizetype end = wordEnd(line);
        std::optional<QString> decoded = SourceFiles::decode(line.left(end), affix.encoding());
        const QString word = decoded ? decoded->replace(QLatin1String("\\/"), QLatin1String("/"))
                                           .normalized(QString::NormalizationForm_C)
                                     : QString();
        if (word.isEmpty()) {
            ++result.skipped;
            continue;
        }
        if (!wanted.contains(word))
            continue;
        QByteArray flags;
        if (end < line.size() && line[end] == '/') {
            qsizetype flagsEnd = end + 1;
            while (flagsEnd < line.size() && line[flagsEnd] != ' ' && line[flagsEnd] != '\t')
                ++flagsEnd;
            flags = line.mid(end + 1, flagsEnd - end - 1);
        }
        const std::optional<QByteArray> kept = affix.inflectionFlags(flags);
        if (!kept)
            continue; // a forbidden word has no forms
        QByteArray stemLine = line.left(end);
        if (!kept->isEmpty())
            stemLine += '/' + *kept;
        linesOf[word].append(stemLine);
    }

    result.stems = linesOf.keys();
    std::sort(result.stems.begin(), result.stems.end());
    qsizetype lineCount = 0;
    QByteArray body;
    for (const QString& stem : result.stems) {
        for (const QByteArray& line : linesOf[stem]) {
            body += line + '\n';
            ++lineCount;
        }
        body += QByteArray(GROUP_END) + '\n';
        ++lineCount;
    }
    result.dic = QByteArray::number(lineCount) + '\n' + body;
    return result;
}

} // namespace dictbuild
