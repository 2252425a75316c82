#include "data/SearchOrder.h"

#include <algorithm>

namespace {

QString valueOf(const QVariantMap& row)
{
    return row.value(QStringLiteral("value")).toString();
}

} // namespace

QByteArray SearchOrder::nocaseKey(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    for (char& c : bytes) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return bytes;
}

bool SearchOrder::matchesTypedCase(const QString& value, const QString& typed)
{
    if (value.size() < typed.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (value.at(i).isUpper() != typed.at(i).isUpper())
            return false;
    }
    return true;
}

bool SearchOrder::passesLastGroup(const QList<QVariantMap>& rows, int limit)
{
    if (limit <= 0)
        return limit == 0;
    if (rows.size() <= limit)
        return false;
    return nocaseKey(valueOf(rows.at(limit - 1))) != nocaseKey(valueOf(rows.last()));
}

void SearchOrder::arrange(QList<QVariantMap>& rows, const QString& typed, int limit)
{
    struct Keyed {
        QByteArray group;
        bool otherCase;
        QString value;
        QString lang;
        qsizetype index;
    };
    QList<Keyed> keyed;
    keyed.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString value = valueOf(rows.at(i));
        keyed.append({ nocaseKey(value), !matchesTypedCase(value, typed), value,
            rows.at(i).value(QStringLiteral("lang")).toString(), i });
    }
    // Groups are already in order and stay where they are; only their members move.
    for (qsizetype start = 0; start < keyed.size();) {
        qsizetype end = start + 1;
        while (end < keyed.size() && keyed.at(end).group == keyed.at(start).group)
            ++end;
        std::sort(keyed.begin() + start, keyed.begin() + end, [](const Keyed& a, const Keyed& b) {
            if (a.otherCase != b.otherCase)
                return b.otherCase;
            if (const int byValue = QString::compare(a.value, b.value); byValue != 0)
                return byValue < 0;
            return a.lang < b.lang;
        });
        start = end;
    }
    const qsizetype kept = limit < 0 ? keyed.size() : qMin<qsizetype>(limit, keyed.size());
    QList<QVariantMap> ordered;
    ordered.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        ordered.append(std::move(rows[keyed.at(i).index]));
    rows = std::move(ordered);
}
