#include "data/DataSource.h"

#include <gtest/gtest.h>

namespace {

RecordList numbered(int count)
{
    RecordList records;
    for (int i = 0; i < count; ++i)
        records.append(makeRecord({ { "id", i } }));
    return records;
}

TEST(DataSourceTest, HandsLimitAndOffsetToTheFetchFunctionAndReportsItsLength)
{
    QList<QPair<int, int>> asked;
    const RecordList stored = numbered(3);
    DataSource source(
        [&](int limit, int offset) {
            asked.append({ limit, offset });
            return stored;
        },
        65);

    EXPECT_EQ(source.length(), 65);
    EXPECT_EQ(source.getData(30, 60), stored);
    EXPECT_EQ(source.getData(30).size(), 3);
    EXPECT_EQ(asked, (QList<QPair<int, int>> { { 30, 60 }, { 30, 0 } }));
}

TEST(DataSourceTest, WithoutAFetchFunctionYieldsNoRecordsWhateverItsLength)
{
    EXPECT_TRUE(DataSource(nullptr, 0).getData(30).isEmpty());
    EXPECT_EQ(DataSource(nullptr, 0).length(), 0);
    EXPECT_TRUE(DataSource(nullptr, 12).getData(30, 0).isEmpty());
}

TEST(DataSourceTest, AnArrayServesStretchesOfTheVeryRecordObjects)
{
    const RecordList records = numbered(31);
    const DataSource source(records);

    EXPECT_EQ(source.length(), 31);
    const RecordList all = source.getData(31, 0);
    ASSERT_EQ(all.size(), 31);
    EXPECT_EQ(all.first().data(), records.first().data());

    const RecordList last = source.getData(30, 30);
    ASSERT_EQ(last.size(), 1) << "the last stretch holds what is left";
    EXPECT_EQ(last.first().data(), records.at(30).data());
    EXPECT_TRUE(source.getData(30, 60).isEmpty());
}

} // namespace
