#pragma once

#include "Lexicon.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace dictbuild {

// One row of search_words.
struct SearchRow {
    qint64 id = 0;
    QString wordIds;
    QString value;
    QString lang;
    QString valueSearch;
};

// One row of search_keys: a further text that finds the search row with this id.
struct SearchKey {
    QString valueSearch;
    qint64 id = 0;
};

// One row of full_words: data is the stored WordEntry stream.
struct FullRow {
    qint64 id = 0;
    QByteArray data;
};

// The rows of both tables, derived from a lexicon; the same lexicon always gives the
// same rows whatever the order its headwords were added in.
class DictionaryRows {
public:
    // Entries are numbered in (lang, value) order of their headwords, and a headword's
    // first entry lists its forms as inflections; every headword gets a row, and every
    // form that is not a headword of its language gets one that lists the entries of
    // all headwords it is a form of.
    static DictionaryRows fromLexicon(const Lexicon& lexicon);

    // The text that typed text is matched against: the value in lower case, so that
    // lower-case typing finds capitalised and upper-case headwords too.
    static QString valueSearchOf(const QString& value);

    // The further texts that find a row, beyond valueSearchOf(value): the value without
    // its diacritics (so "fora" finds "föra"), and, when it has capitals after the
    // first letter, the value as shown and that without diacritics (so "USA" finds
    // USA); none that equals valueSearchOf(value), and none beginning with the letter
    // (case aside) of one before it.
    static QStringList extraKeysOf(const QString& value);

    // The text with its diacritics removed: "översätta" -> "oversatta", "café" -> "cafe".
    static QString folded(const QString& text);

    // The stable id of the search row of a language and text: derived from the two
    // alone (so a headword keeps its id when the sources gain or lose other words),
    // in 1 .. 2^31-1. Used only when no other row already took the same number.
    static qint64 preferredIdOf(const QString& lang, const QString& value);

    // Sorted by id.
    QList<SearchRow> searchRows;
    // Sorted by text, then id.
    QList<SearchKey> searchKeys;
    // Sorted by id, numbered from 1.
    QList<FullRow> fullRows;
    // Of searchRows: those of headwords and those of inflected forms.
    qsizetype headwordRows = 0;
    qsizetype formRows = 0;
};

} // namespace dictbuild
