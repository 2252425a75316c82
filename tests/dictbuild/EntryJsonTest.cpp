#include "EntryJson.h"
#include "data/WordEntryDecoder.h"

#include <gtest/gtest.h>

using dictbuild::Entry;
using dictbuild::EntryJson;
using dictbuild::EntryValue;

TEST(EntryJson, writesOnlyThePresentFields)
{
    Entry hund;
    hund.lang = QStringLiteral("sv");
    hund.value = QStringLiteral("hund");
    hund.wordClass = QStringLiteral("nn");
    hund.phonetic = QStringLiteral("hʊnd");
    hund.translation = { { QStringLiteral("dog"), {}, {}, {} },
        { QStringLiteral("hound"), {}, QStringLiteral("jakt"), {} } };
    hund.inflection = { { QStringLiteral("hunden"), {}, {}, {} },
        { QString(), {}, QStringLiteral("no value"), {} } };
    hund.example = { { QStringLiteral("en stor hund"), {}, {}, QStringLiteral("a big dog") } };
    EXPECT_EQ(QString::fromUtf8(EntryJson::toJson(hund)),
        QString::fromUtf8(R"({"example":[{"translation":"a big dog","value":"en stor hund"}],)"
                          R"("inflection":[{"value":"hunden"}],"translation":[{"value":"dog"},)"
                          R"({"comment":"jakt","value":"hound"}],"word":{"class":"nn","lang":"sv",)"
                          R"("phonetic":"hʊnd","value":"hund"}})"));

    Entry bare;
    bare.lang = QStringLiteral("en");
    bare.value = QStringLiteral("be");
    EXPECT_EQ(EntryJson::toJson(bare), QByteArray(R"({"word":{"lang":"en","value":"be"}})"));
}

TEST(EntryJson, storedDataIsAZlibStreamOfTheJson)
{
    Entry entry;
    entry.lang = QStringLiteral("sv");
    entry.value = QStringLiteral("öl");
    const QByteArray stored = EntryJson::toStoredData(entry);
    ASSERT_GE(stored.size(), 6);
    EXPECT_EQ(quint8(stored[0]) & 0x0f, 8); // deflate
    EXPECT_EQ((quint8(stored[0]) * 256 + quint8(stored[1])) % 31, 0); // zlib header check
    EXPECT_EQ(WordEntryDecoder::inflate(stored), EntryJson::toJson(entry));
    EXPECT_FALSE(WordEntryDecoder::inflate(stored.left(stored.size() - 1)).has_value());
}
