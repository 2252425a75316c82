#pragma once

#include <QByteArray>

#include <optional>

namespace dictbuild {

// The two zlib containers the builder meets: gzip sources in, zlib streams out.
class Zlib {
public:
    // A zlib stream of the bytes at the best compression; the same input always gives
    // the same bytes.
    static QByteArray compress(const QByteArray& bytes);

    // The bytes of a gzip file (a dictzip file is one); concatenated members are joined.
    // Nothing when the data is not gzip, is truncated or fails its checksum.
    static std::optional<QByteArray> gunzip(const QByteArray& gzip);

    // The bytes of a zlib stream; nothing when it is damaged or truncated.
    static std::optional<QByteArray> inflate(const QByteArray& stream);
};

} // namespace dictbuild
