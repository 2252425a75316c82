// A FreeDict dictionary in dictd format: the .index text, a NUL, then the .dict text.

#include "DictdReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray index = split < 0 ? input : input.left(split);
    const QByteArray dict = split < 0 ? QByteArray() : input.mid(split + 1);
    dictbuild::Lexicon lexicon;
    dictbuild::DictdReader::read(index, dict, QStringLiteral("sv"), lexicon);
    return 0;
}
