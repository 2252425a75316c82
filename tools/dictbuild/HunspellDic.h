#pragma once

#include "HunspellAffix.h"

#include <QSet>
#include <QStringList>

namespace dictbuild {

// Cuts a hunspell .dic file down to the stems the dictionary needs, in groups that
// unmunch's output can be split back into.
class HunspellDic {
public:
    // Written after each group of stem lines. It has no flags, so unmunch prints it
    // as it is and nothing else, and no word list holds it.
    static const char* const GROUP_END;

    struct Filtered {
        // A .dic text of the wanted stems' lines (flags reduced to inflections), each
        // stem's lines followed by GROUP_END.
        QByteArray dic;
        // The stem of each group, in order.
        QStringList stems;
        // Lines that could not be read (not in the file's encoding, no word).
        qsizetype skipped = 0;
    };

    // The lines of dic whose word is one of wanted; stems in sorted order.
    static Filtered filter(
        const QByteArray& dic, const HunspellAffix& affix, const QSet<QString>& wanted);
};

} // namespace dictbuild
