// A dictionary entry as findWords reads it from the file: a zlib stream of UTF-8 JSON,
// decoded, then formatted for the entry page. The rich texts must always parse as
// markup holding only the formatter's own <b> and <i>.
//
// The first byte chooses the input's form: even, the rest is the stored stream as it
// stands (the inflater's input); odd, the rest is the entry's text, compressed here,
// so that the fuzzer can explore the JSON and the formatter behind the inflater.

#include "data/WordEntryDecoder.h"
#include "view/pages/WordFormatter.h"

#include <QXmlStreamReader>
#include <cstdlib>
#include <zlib.h>

namespace {

QByteArray compressed(const QByteArray& text)
{
    uLongf size = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(size), '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(text.constData()), uLong(text.size()))
        != Z_OK)
        std::abort();
    out.resize(qsizetype(size));
    return out;
}

void requireOwnMarkup(const QString& rich)
{
    QXmlStreamReader xml(QLatin1String("<r>") + rich + QLatin1String("</r>"));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != u"r"
            && xml.name() != u"b" && xml.name() != u"i")
            std::abort();
    }
    if (xml.hasError())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QByteArray stream = data[0] % 2 == 0 ? rest : compressed(rest);
    const std::optional<QJsonObject> entry = WordEntryDecoder::decode(stream);
    if (!entry)
        return 0;
    requireOwnMarkup(WordFormatter::format(*entry));
    requireOwnMarkup(WordFormatter::getTranslation(*entry, true));
    WordFormatter::formatSimple(*entry);
    WordFormatter::getTranslation(*entry, false);
    return 0;
}
