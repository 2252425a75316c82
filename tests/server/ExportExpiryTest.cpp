#include "ExpirySweeper.h"
#include "support/AppUpload.h"
#include "support/RunningService.h"
#include "support/ServiceCalls.h"
#include "support/TestStores.h"

#include <gtest/gtest.h>

#include <atomic>

using exportservice::ExpirySweeper;
using exportservice::Retention;

namespace {

const qint64 NOW = 1700000000;
const qint64 DAY = Retention::SECONDS_PER_DAY;

// The service's notion of now, moved by the test.
class ManualSeconds {
public:
    qint64 operator()() const { return _now; }
    void set(qint64 now) { _now = now; }

private:
    std::atomic<qint64> _now { NOW };
};

int statusOf(const RunningService& running, const std::string& path)
{
    const auto result = running.client().Get(path);
    return result ? result->status : -1;
}

class ExportExpiryTest : public StoreTest { };

} // namespace

TEST_P(ExportExpiryTest, anExportPastItsExpiryIsNotFoundAndItsRowsGo)
{
    ManualSeconds clock;
    const auto now = [&clock] { return clock(); };
    RunningService running(address(), now);
    running.service().setRetention(Retention { 10 });
    const std::string old = pathOf(answerOf(
        postExport(running, appupload::exportBody({ appupload::record(1, "gammal") }, {}))));
    for (int i = 0; i < 4; ++i)
        answerOf(postExport(running, appupload::exportBody({}, {})));
    clock.set(NOW + 3 * DAY);
    const std::string young = pathOf(
        answerOf(postExport(running, appupload::exportBody({ appupload::record(2, "ung") }, {}))));

    // The last second of the old ones: still served, with the day they go.
    clock.set(NOW + 10 * DAY - 1);
    const auto page = running.client().Get(old);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("expires on <time datetime=\"2023-11-24T22:13:20Z\">24 November "
                              "2023, 22:13 UTC</time>"),
        std::string::npos)
        << page->body;

    clock.set(NOW + 10 * DAY);
    const auto gone = running.client().Get(old);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
    EXPECT_NE(gone->body.find("This export has expired or does not exist."), std::string::npos);
    EXPECT_EQ(gone->body.find("gammal"), std::string::npos);
    EXPECT_EQ(statusOf(running, young), 200);

    // Batches smaller than what is due: the sweep goes on until all of it is gone.
    ExpirySweeper sweeper(running.store(), Retention { 10 }, now);
    EXPECT_EQ(running.storedExports(), 6);
    EXPECT_EQ(sweeper.sweep(2), 5);
    EXPECT_EQ(running.storedExports(), 1);
    EXPECT_EQ(statusOf(running, young), 200);
    EXPECT_EQ(sweeper.sweep(2), 0);

    clock.set(NOW + 13 * DAY);
    EXPECT_EQ(statusOf(running, young), 404);
    EXPECT_EQ(sweeper.sweep(), 1);
    EXPECT_EQ(running.storedExports(), 0);
}

INSTANTIATE_FOR_EVERY_STORE(ExportExpiryTest);

TEST(ExpirySweeper, keepsEveryExportOfTheLastKeepDays)
{
    RunningService running([] { return NOW; });
    answerOf(postExport(running, appupload::exportBody({}, {})));
    ExpirySweeper sweeper(running.store(), Retention {}, [] { return NOW + 30 * DAY - 1; });
    EXPECT_EQ(sweeper.sweep(), 0);
    EXPECT_EQ(running.storedExports(), 1);
}
