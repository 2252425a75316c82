#pragma once

#include "Lexicon.h"

namespace dictbuild {

// Adds a further source's headwords to the lexicon of the main one, so that each
// headword keeps one list of entries: the main source's first.
class SourceMerge {
public:
    struct Counts {
        qsizetype entriesAdded = 0;
        // Translations the headword already had (case aside) and so left out.
        qsizetype duplicateTranslations = 0;
        // Entries left without a translation of their own, and so left out.
        qsizetype entriesLeftOut = 0;
        // Headwords whose entries took their pronunciation from the further source.
        qsizetype phoneticsAdded = 0;
    };

    // Appends the entries of extra after those of the same headword in main, leaving
    // out translations that headword already lists; a main entry without
    // pronunciation takes the further source's.
    static Counts into(Lexicon& main, const Lexicon& extra);
};

} // namespace dictbuild
