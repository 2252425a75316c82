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

    QByteArray out;
    // Entries compress to roughly a third; start there and grow.
    qsizetype capacity = qMax<qsizetype>(4 * stream.size(), 1024);
    int status = Z_OK;
    while (status == Z_OK) {
        if (capacity > MAX_ENTRY_BYTES)
            break;
        out.resize(capacity);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = uInt(capacity - qsizetype(z.total_out));
        status = ::inflate(&z, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && z.avail_out != 0)
            break; // input ended before the stream did
        if (status == Z_BUF_ERROR)
            status = Z_OK;
        capacity *= 2;
    }
    const qsizetype produced = qsizetype(z.total_out);
    const bool complete = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!complete)
        return std::nullopt;
    out.resize(produced);
    return out;
}
