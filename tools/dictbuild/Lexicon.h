#pragma once

#include "Headword.h"

#include <QHash>

namespace dictbuild {

// The headwords of both languages, each identified by its language and exact text.
// Headwords keep the order in which they were first added; entries the order of adding.
class Lexicon {
public:
    // Appends the entry to the headword of its lang and value, creating the headword.
    void addEntry(const Entry& entry);

    // The headword with exactly this language and text, or nullptr. The pointer is
    // valid until the next addEntry().
    Headword* find(const QString& lang, const QString& value);
    const Headword* find(const QString& lang, const QString& value) const;

    QList<Headword>& headwords() { return _headwords; }
    const QList<Headword>& headwords() const { return _headwords; }

    // The headwords of one language, in the order they were added; the pointers are
    // valid until the next addEntry().
    QList<Headword*> headwordsOf(const QString& lang);

    qsizetype entryCount() const;

    // One text for a language and a headword or form, unique to the pair.
    static QString keyOf(const QString& lang, const QString& value);

private:
    QList<Headword> _headwords;
    QHash<QString, qsizetype> _index;
};

} // namespace dictbuild
