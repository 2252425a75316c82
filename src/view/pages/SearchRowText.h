#pragma once

#include "core/Record.h"
#include "data/DataFormatter.h"

#include <QString>

// The text the search page's list shows for a record, made without touching the
// record (the list keeps the very object, and a tapped one goes on as it was stored).
class SearchRowText {
public:
    SearchRowText() = delete;

    // A compound part: the whole split joined by WordListPage::PART_SEPARATOR with its
    // own part in bold; a suggestion: WordListPage::SUGGESTION_MARK in italics and the
    // word; any other record: its `value` cut to WordListPage::MAX_CHAR characters
    // (DataFormatter::cropped), then marked for `typed` (withPrefixMarked). `kind` is
    // that of the `value` (markup for the placeholder rows). Parts and suggestions are
    // escaped and neither cut nor marked.
    static QString of(const Record& record, const QString& typed,
        DataFormatter::ValueKind kind = DataFormatter::ValueKind::PlainText);
};
