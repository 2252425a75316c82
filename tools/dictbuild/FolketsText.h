#pragma once

#include <QString>

#include <optional>

namespace dictbuild {

// The repairs a value of Folkets lexikon needs, after XML parsing, before it is shown
// or searched.
class FolketsText {
public:
    struct Cleaned {
        // Nothing when the value cannot be repaired and must be left out.
        std::optional<QString> text;
        // Its encoding was repaired.
        bool repaired = false;
    };

    // The value with "&quot;" and "&#39;" decoded (the exports escape them twice), the
    // compound mark "|" removed and several-times-encoded UTF-8 repaired. A value
    // holding U+FFFD, or mis-encoded text left after repairing, cannot be repaired.
    static Cleaned clean(const QString& raw);

    // UTF-8 that was read as Latin-1 (and perhaps again): each pair of U+00C2 or U+00C3
    // and U+0080..U+00BF is decoded, until none is left.
    static QString repairEncoding(const QString& text);

    // Folkets' grammar patterns write "&" for the headword ("läsa &").
    static QString withHeadword(const QString& pattern, const QString& headword);
};

} // namespace dictbuild
