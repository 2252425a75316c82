#pragma once

#include <QString>

namespace exportservice {

// The name of an export in its link: 128 bits from the system's random source, written
// in URL-safe base64 without padding (22 characters of A-Z, a-z, 0-9, - and _).
class ExportToken {
public:
    static constexpr int LENGTH = 22;

    // A new token; never the same twice in practice (a collision is refused by the store).
    static QString generate();
    // Whether text has the shape of a token; says nothing about whether it is stored.
    static bool isWellFormed(const QString& text);
};

} // namespace exportservice
