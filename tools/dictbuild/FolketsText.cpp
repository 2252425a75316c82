#include "FolketsText.h"

namespace dictbuild {

namespace {

bool isLead(QChar c)
{
    return c.unicode() == 0xC2 || c.unicode() == 0xC3;
}

bool isContinuation(QChar c)
{
    return c.unicode() >= 0x80 && c.unicode() <= 0xBF;
}

bool hasMisencodedPair(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (isLead(text[i]) && isContinuation(text[i + 1]))
            return true;
    }
    return false;
}

} // namespace

QString FolketsText::repairEncoding(const QString& text)
{
    QString current = text;
    while (hasMisencodedPair(current)) {
        QString next;
        next.reserve(current.size());
        for (qsizetype i = 0; i < current.size(); ++i) {
            if (i + 1 < current.size() && isLead(current[i]) && isContinuation(current[i + 1])) {
                next += QChar(
                    ((current[i].unicode() & 0x1F) << 6) | (current[i + 1].unicode() & 0x3F));
                ++i;
                continue;
            }
            next += current[i];
        }
        current = next;
    }
    return current;
}

FolketsText::Cleaned FolketsText::clean(const QString& raw)
{
    QString text = raw;
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.remove(QLatin1Char('|'));
    Cleaned cleaned;
    if (hasMisencodedPair(text)) {
        text = repairEncoding(text);
        cleaned.repaired = true;
    }
    if (text.contains(QChar::ReplacementCharacter))
        return Cleaned { std::nullopt, cleaned.repaired };
    cleaned.text = text.trimmed().normalized(QString::NormalizationForm_C);
    return cleaned;
}

QString FolketsText::withHeadword(const QString& pattern, const QString& headword)
{
    QString text = pattern;
    return text.replace(QLatin1Char('&'), headword);
}

} // namespace dictbuild
