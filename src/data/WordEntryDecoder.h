#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// Turns a stored dictionary entry (a zlib stream of UTF-8 JSON) back into its object.
class WordEntryDecoder {
public:
    // Streams that inflate past this are refused rather than held in memory.
    static constexpr qsizetype MAX_ENTRY_BYTES = 16 * 1024 * 1024;

    // The entry's JSON object; nothing for empty, truncated or corrupt streams, bytes
    // that are not UTF-8 JSON, or JSON that is not an object.
    static std::optional<QJsonObject> decode(const QByteArray& stream);

    // The uncompressed bytes of a complete zlib stream; nothing when it is not one.
    static std::optional<QByteArray> inflate(const QByteArray& stream);
};
