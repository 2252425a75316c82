#pragma once

#include "data/SQLiteStatement.h"

#include <QString>
#include <QVariant>

// The dictionary's three statements, prepared once and given new parameters per call.
// Each getter sets the parameters and hands back the statement, owned by this object.
class Statements {
public:
    // The rows whose value_search matches, then those that one of their search_keys
    // matches (the same ranges again) and their own value_search does not (the ranges
    // a third time), so that UNION ALL lists no row twice.
    static constexpr const char* SEARCH
        = "SELECT id, word_ids, value, lang FROM search_words WHERE (value_search >= ? AND "
          "value_search <= ?) OR (value_search >= ? AND value_search <= ?) UNION ALL SELECT "
          "id, word_ids, value, lang FROM search_keys WHERE ((value_search >= ? AND "
          "value_search <= ?) OR (value_search >= ? AND value_search <= ?)) AND NOT "
          "((row_value_search >= ? AND row_value_search <= ?) OR (row_value_search >= ? AND "
          "row_value_search <= ?)) ORDER BY value COLLATE NOCASE LIMIT ?";
    static constexpr const char* SINGLE_SEARCH_WORD
        = "SELECT id, word_ids, value, lang FROM search_words WHERE value = ? and lang = ?";
    static constexpr const char* WORD
        = "SELECT CAST(data AS BLOB) AS data FROM full_words WHERE id = ?";

    Statements();

    // Headwords whose value_search, or one of their search keys, starts with `text`,
    // its first letter in either case: lower, lower + "öö", upper, upper + "öö", three
    // times, then limit.
    SQLiteStatement& getSearchWords(const QString& text, int limit);
    // The headword with exactly this value and language.
    SQLiteStatement& getSingleSearchWord(const QString& value, const QString& lang);
    // The compressed entry with this id.
    SQLiteStatement& getWord(const QVariant& id);

    // `text` with its first character in lower or upper case; the rest as typed.
    static QString withFirstLower(const QString& text);
    static QString withFirstUpper(const QString& text);

private:
    SQLiteStatement _search;
    SQLiteStatement _singleSearchWord;
    SQLiteStatement _word;
};
