#pragma once

#include "Lexicon.h"

namespace dictbuild {

// A made-up dictionary of a given size for benchmarks: Swedish and English headwords
// of realistic lengths and first letters (å, ä and ö included), built from shared
// roots so that prefixes match realistic numbers of rows; some headwords have three
// entries; the remaining search rows are inflected forms. Always the same for the
// same scale.
class SyntheticDictionary {
public:
    struct Scale {
        qsizetype searchRows = 150000;
        qsizetype entries = 83000;
        // Headwords with three entries; all others have one.
        qsizetype tripleHeadwords = 4000;
    };

    // The lexicon of the scale, or an empty one when the figures cannot be met
    // (entries must exceed twice tripleHeadwords and not exceed searchRows by more).
    static Lexicon generate(const Scale& scale);
    static Lexicon generate() { return generate(Scale {}); }
};

} // namespace dictbuild
