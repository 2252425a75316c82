#pragma once

#include <QByteArray>

#include <optional>

namespace dictbuild {

// The two zlib containers the builder meets: gzip sources in, zlib streams out (the
// app reads those back with WordEntryDecoder).
class Zlib {
public:
    // A zlib stream of the bytes at the best compression; the same input always gives
    // the same bytes.
    static QByteArray compress(const QByteArray& bytes);

    // The bytes of a gzip file (a dictzip file is one); concatenated members are joined.
    // Nothing when the data is not gzip, is truncated or fails its checksum.
    static std::optional<QByteArray> gunzip(const QByteArray& gzip);
};

} // namespace dictbuild
