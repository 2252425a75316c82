#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Message and markup templates with numbered placeholders: every "{n}" takes the
// argument at position n (from 0). A placeholder without an argument stays as it is,
// and an argument's own text is never read as a placeholder.
class TemplateText {
public:
    static QString substitute(const QString& text, const QStringList& args)
    {
        QString result;
        result.reserve(text.size());
        qsizetype i = 0;
        while (i < text.size()) {
            qsizetype length = 0;
            const int n = placeholderAt(text, i, &length);
            if (n >= 0 && n < args.size()) {
                result += args.at(n);
                i += length;
                continue;
            }
            result += text.at(i);
            ++i;
        }
        return result;
    }

    // The number of the placeholder "{n}" that starts at `at`, with its length in
    // `length`; -1 (and `length` untouched) when none starts there.
    static int placeholderAt(QStringView text, qsizetype at, qsizetype* length)
    {
        if (text.at(at) != QLatin1Char('{'))
            return -1;
        const qsizetype close = text.indexOf(QLatin1Char('}'), at + 1);
        if (close < 0)
            return -1;
        bool ok = false;
        const int number = text.mid(at + 1, close - at - 1).toInt(&ok);
        if (!ok || number < 0)
            return -1;
        *length = close + 1 - at;
        return number;
    }
};
