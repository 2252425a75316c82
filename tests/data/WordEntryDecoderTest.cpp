#include "DictionaryFixture.h"

#include "data/WordEntryDecoder.h"

#include <gtest/gtest.h>

namespace {

TEST(WordEntryDecoderTest, InflatesEntriesUpToTheLimitAndRefusesLargerOnes)
{
    // The sizes the output buffer grows through need not meet the limit exactly.
    for (const qsizetype size : { WordEntryDecoder::MAX_ENTRY_BYTES - 1,
             WordEntryDecoder::MAX_ENTRY_BYTES, WordEntryDecoder::MAX_ENTRY_BYTES + 1 }) {
        const QByteArray bytes(size, 'a');
        const std::optional<QByteArray> inflated
            = WordEntryDecoder::inflate(DictionaryFixture::zlib(bytes));
        if (size > WordEntryDecoder::MAX_ENTRY_BYTES)
            EXPECT_FALSE(inflated.has_value()) << size;
        else
            EXPECT_EQ(inflated, bytes) << size;
    }
}

} // namespace
