// A hunspell pair: the .aff text, a NUL, then the .dic text. Every word the .dic lines
// begin with is wanted, so that the filter reads their flags too.

#include "HunspellDic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray aff = split < 0 ? input : input.left(split);
    const QByteArray dic = split < 0 ? QByteArray() : input.mid(split + 1);
    const std::optional<dictbuild::HunspellAffix> affix = dictbuild::HunspellAffix::parse(aff);
    if (!affix)
        return 0;
    QSet<QString> wanted;
    for (const QByteArray& line : dic.split('\n')) {
        const QByteArray word = line.left(line.indexOf('/')).trimmed();
        wanted.insert(QString::fromUtf8(word));
        wanted.insert(QString::fromLatin1(word));
    }
    dictbuild::HunspellDic::filter(dic, *affix, wanted);
    return 0;
}
