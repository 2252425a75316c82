#include "HunspellAffix.h"

namespace dictbuild {

std::optional<HunspellAffix> HunspellAffix::parse(const QByteArray& aff)
{
    HunspellAffix affix;
    QList<QByteArray> prefixFlagTexts;
    for (const QByteArray& line : aff.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        const QByteArray& key = words[0];
        if (key == "SET") {
            const QByteArray name = words[1].toUpper();
            if (name == "UTF-8")
                affix._encoding = QStringConverter::Utf8;
            else if (name == "ISO8859-1" || name == "ISO-8859-1")
                affix._encoding = QStringConverter::Latin1;
            else
                return std::nullopt;
        } else if (key == "FLAG") {
            const QByteArray mode = words[1].toLower();
            affix._flagMode = mode == "long" ? FlagMode::Long
                : mode == "num"              ? FlagMode::Number
                : mode == "utf-8"            ? FlagMode::Utf8
                                             : FlagMode::Char;
        } else if (key == "FORBIDDENWORD") {
            affix._forbiddenFlag = words[1];
        } else if (key == "PFX" && words.size() >= 4) {
            // The header of a prefix class: "PFX flag cross_product count".
            prefixFlagTexts.append(words[1]);
        }
    }
    // The flag mode may come after the rules that use it, so flags are split last.
    for (const QByteArray& text : prefixFlagTexts)
        affix._prefixFlags.append(affix.flagsOf(text));
    if (!affix._forbiddenFlag.isEmpty())
        affix._forbiddenFlag = affix.flagsOf(affix._forbiddenFlag).value(0);
    return affix;
}

QList<QByteArray> HunspellAffix::flagsOf(const QByteArray& field) const
{
    QList<QByteArray> flags;
    switch (_flagMode) {
    case FlagMode::Number:
        for (const QByteArray& number : field.split(','))
            flags.append(number.trimmed());
        break;
    case FlagMode::Long:
        for (qsizetype i = 0; i < field.size(); i += 2)
            flags.append(field.mid(i, 2));
        break;
    case FlagMode::Utf8:
        for (qsizetype i = 0; i < field.size();) {
            qsizetype next = i + 1;
            while (next < field.size() && (quint8(field[next]) & 0xc0) == 0x80)
                ++next; // continuation bytes belong to the same character
            flags.append(field.mid(i, next - i));
            i = next;
        }
        break;
    case FlagMode::Char:
        for (const char c : field)
            flags.append(QByteArray(1, c));
        break;
    }
    return flags;
}

std::optional<QByteArray> HunspellAffix::inflectionFlags(const QByteArray& field) const
{
    QList<QByteArray> kept;
    for (const QByteArray& flag : flagsOf(field)) {
        if (!_forbiddenFlag.isEmpty() && flag == _forbiddenFlag)
            return std::nullopt;
        if (!_prefixFlags.contains(flag))
            kept.append(flag);
    }
    return kept.join(_flagMode == FlagMode::Number ? "," : "");
}

} // namespace dictbuild
