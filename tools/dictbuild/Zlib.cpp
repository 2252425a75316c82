#include "Zlib.h"

#include <zlib.h>

namespace dictbuild {

namespace {

constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;

std::optional<QByteArray> inflateGzip(const QByteArray& input)
{
    if (input.isEmpty())
        return std::nullopt;
    z_stream z {};
    if (inflateInit2(&z, GZIP_WINDOW_BITS) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    z.avail_in = uInt(input.size());

    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = ::inflate(&z, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        if (status == Z_STREAM_END) {
            // gzip allows several members one after another.
            if (z.avail_in == 0)
                break;
            if (inflateReset(&z) != Z_OK)
                break;
            continue;
        }
        if (status != Z_OK)
            break;
        if (z.avail_in == 0 && z.avail_out != 0) {
            status = Z_BUF_ERROR; // the input ended inside the stream
            break;
        }
    }
    const bool complete = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!complete)
        return std::nullopt;
    return out;
}

} // namespace

QByteArray Zlib::compress(const QByteArray& bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
        reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), Z_BEST_COMPRESSION);
    // Only a lack of memory or a too small buffer can fail, and the buffer is big enough.
    Q_ASSERT(status == Z_OK);
    Q_UNUSED(status);
    out.resize(qsizetype(size));
    return out;
}

std::optional<QByteArray> Zlib::gunzip(const QByteArray& gzip)
{
    return inflateGzip(gzip);
}

} // namespace dictbuild
