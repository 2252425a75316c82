#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The command lines of the plain benchmark programs: "--name value" pairs.

// Each "--name value" pair after the program's name, in order; a name left without its
// value at the end is dropped.
inline QList<QPair<QString, QString>> optionPairs(const QStringList& arguments)
{
    QList<QPair<QString, QString>> pairs;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2)
        pairs.append({ arguments[i], arguments[i + 1] });
    return pairs;
}

// "1,8,32" as numbers.
inline QList<int> numbersOf(const QString& text)
{
    QList<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.append(part.toInt());
    return numbers;
}
