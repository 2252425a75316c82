#include "data/WordEntryDecoder.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <zlib.h>

std::optional<QJsonObject> WordEntryDecoder::decode(const QByteArray& stream)
{
    const std::optional<QByteArray> text = inflate(stream);
    if (!text)
        return std::nullopt;
    QJsonParseError error;
    // The parser checks the UTF-8 as it reads, so bad sequences fail here too.
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QByteArray> WordEntryDecoder::inflate(const QByteArray& stream)
{
    if (stream.isEmpty())
        return std::nullopt;
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());

    // One byte more than the limit is room enough to tell an entry that is too large.
    const qsizetype ceiling = MAX_ENTRY_BYTES + 1;
    QByteArray out;
    // Entries compress to roughly a third; start there and grow.
    qsizetype capacity = qBound<qsizetype>(1024, 4 * stream.size(), ceiling);
    int status = Z_OK;
    for (;;) {
        out.resize(capacity);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = uInt(capacity - qsizetype(z.total_out));
        status = ::inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_BUF_ERROR)
            break; // the end of the stream, or a damaged one
        if (z.avail_out != 0 || capacity == ceiling)
            break; // input ended before the stream did, or the entry is too large
        capacity = qMin(2 * capacity, ceiling);
    }
    const qsizetype produced = qsizetype(z.total_out);
    const bool complete = status == Z_STREAM_END && z.avail_in == 0 && produced <= MAX_ENTRY_BYTES;
    inflateEnd(&z);
    if (!complete)
        return std::nullopt;
    out.resize(produced);
    return out;
}
