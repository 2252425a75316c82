#pragma once

#include "core/Record.h"

#include <QString>
#include <optional>

// The text operations that prepare search rows for the word list and undo them
// afterwards. The record operations edit the given records in place (the list keeps
// the very objects); records without a `value` count as having an empty one. The
// text operations are the same rules on one text, leaving every record alone.
class DataFormatter {
public:
    // How selectPrefix treats a `value`: as plain text, escaped for the rich-text row,
    // or as markup already (the placeholder rows), inserted as it is.
    enum class ValueKind { PlainText, Markup };

    DataFormatter() = delete;

    // `cached_value` = `value` on every record.
    static void cacheValue(const RecordList& records);
    // Puts a non-empty `cached_value` back as the `value`; others are left alone.
    static void restoreCacheValue(const RecordList& records);
    // A `value` longer than `maxChars` becomes its first `maxChars` characters + "...".
    // Characters are counted as the user sees them (grapheme clusters), so a cut
    // never splits an emoji or a letter from its accent.
    static void cropText(const RecordList& records, int maxChars);
    // Marks the first n characters of every `value` in bold behind one space:
    // "<b> " + first n + "</b>" + rest, n being the length of `typed` after
    // removeWhitespace, counted like cropText counts. Plain values are escaped so that
    // "&" and "<" show as themselves, and lose the characters markup cannot hold
    // (control characters, lone surrogates), so the row always shows text, never
    // tags. Without a typed text (nullopt) the records stay unmarked.
    static void selectPrefix(const RecordList& records, const std::optional<QString>& typed,
        ValueKind kind = ValueKind::PlainText);
    // Removes the first "<b>" and then the first "</b>" from every `value`.
    static void deselectPrefix(const RecordList& records);

    // `value` as cropText shows it.
    static QString cropped(const QString& value, int maxChars);
    // `value` as selectPrefix marks it for `typed`.
    static QString withPrefixMarked(
        const QString& value, const QString& typed, ValueKind kind = ValueKind::PlainText);

    // Every run of two or more white-space characters becomes the run's first
    // character; nothing is trimmed.
    static QString removeWhitespace(const QString& text);

    static constexpr const char* VALUE = "value";
    static constexpr const char* CACHED_VALUE = "cached_value";
};
