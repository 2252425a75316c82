#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

// The order of the search list beyond what SQL gives: rows tied under value COLLATE
// NOCASE (they differ only in the case of ASCII letters, or not at all) come first
// when their case matches what was typed, then by value in code point order, then by
// language. So "jo" typed lists "jo" before "JO", and "JO" typed the other way round.
class SearchOrder {
public:
    // What NOCASE compares: the UTF-8 bytes with A-Z lowered.
    static QByteArray nocaseKey(const QString& value);
    // Every typed character has a character at its place in `value` of the same case
    // (both upper case, or both not).
    static bool matchesTypedCase(const QString& value, const QString& typed);

    // Whether `rows`, read in NOCASE order, run past the tie group of the `limit`-th
    // row: more than `limit` rows, the last of them in a later group. Always for a limit
    // of 0, never for a negative one (all rows).
    static bool passesLastGroup(const QList<QVariantMap>& rows, int limit);
    // Orders each tie group of `rows` (in NOCASE order) as above and keeps the first
    // `limit` rows (all when negative).
    static void arrange(QList<QVariantMap>& rows, const QString& typed, int limit);
};
