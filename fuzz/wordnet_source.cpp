// WordNet lines: an index text, a NUL, then a data text, read as the files of the word
// class the first byte chooses. Every lemma the index lines begin with is looked up,
// so that their synsets are read from the data lines.

#include "WordNet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const int part = data[0] % dictbuild::WordNet::PART_COUNT;
    const qsizetype split = input.indexOf('\0');
    dictbuild::WordNet::Texts texts;
    texts.index[part] = split < 0 ? input : input.left(split);
    texts.data[part] = split < 0 ? QByteArray() : input.mid(split + 1);
    QSet<QString> lemmas;
    for (const QByteArray& line : texts.index[part].split('\n'))
        lemmas.insert(QString::fromLatin1(line.left(line.indexOf(' '))));
    dictbuild::WordNet::lookUp(texts, lemmas);
    return 0;
}
