#pragma once

#include <QString>
#include <QStringList>

// Message and markup templates with numbered placeholders: every "{n}" takes the
// argument at position n (from 0). A placeholder without an argument stays as it is,
// and an argument's own text is never read as a placeholder.
class TemplateText {
public:
    static QString substitute(const QString& text, const QStringList& args)
    {
        QString result;
        result.reserve(text.size());
        int i = 0;
        while (i < text.size()) {
            const int close
                = text.at(i) == QLatin1Char('{') ? text.indexOf(QLatin1Char('}'), i) : -1;
            bool ok = false;
            const int n
                = close > i + 1 ? QStringView(text).mid(i + 1, close - i - 1).toInt(&ok) : -1;
            if (ok && n >= 0 && n < args.size()) {
                result += args.at(n);
                i = close + 1;
                continue;
            }
            result += text.at(i);
            ++i;
        }
        return result;
    }
};
