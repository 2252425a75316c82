// Building the export upload over a full store: 3000 bookmarks and 2000 history
// records with realistic fields (both reads, the two JSON texts and the multipart
// body), against the two reads alone, in the same run.
//
//   build/bench/export_bench --benchmark_counters_tabular=true
#include "control/ExportController.h"
#include "control/ExportData.h"
#include "control/services/Config.h"
#include "data/UserData.h"
#include "fake/FakeDevice.h"
#include "general/UploadPostHelper.h"
#include "support/BenchMain.h"
#include "support/BenchStats.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int BOOKMARKS = 3000;
constexpr int HISTORY = 2000;

void report(benchmark::State& state, const std::vector<double>& samples)
{
    state.counters["p50_ms"] = percentile(samples, 50);
    state.counters["p99_ms"] = percentile(samples, 99);
}

void BM_ReadBothLists(benchmark::State& state, UserData* store)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const double ms = millisecondsOf([&] {
            benchmark::DoNotOptimize(store->getBookmarks(ExportController::LIST_LIMIT, 0));
            benchmark::DoNotOptimize(store->getHistory(ExportController::LIST_LIMIT, 0));
        });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    report(state, samples);
}

void BM_BuildUpload(benchmark::State& state, UserData* store)
{
    std::vector<double> samples;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const double ms = millisecondsOf([&] {
            const RecordList bookmarks = store->getBookmarks(ExportController::LIST_LIMIT, 0);
            const RecordList history = store->getHistory(ExportController::LIST_LIMIT, 0);
            const ExportData data(bookmarks, history, 1700000000000);
            benchmark::DoNotOptimize(ExportController::requestHeaders());
            const QByteArray body = UploadPostHelper::getPostData(&data);
            bytes = body.size();
        });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    report(state, samples);
    state.counters["body_kB"] = double(bytes) / 1024;
}

Record word(int i)
{
    const QString value = QStringLiteral("ordförrådsövning %1").arg(i);
    return { { "id", 100000 + i }, { "word_ids", QStringLiteral("%1,%2").arg(i).arg(i + 7) },
        { "value", value }, { "lang", i % 2 ? "sv" : "en" }, { "cached_value", value } };
}

} // namespace

int main(int argc, char** argv)
{
    BenchMain<QApplication> program(argc, argv);
    FakeDevice device;
    Config config(device);
    QTemporaryDir documents;
    FileLocations locations;
    locations.documentsDir = documents.path();
    UserData store(locations);
    QEventLoop opening;
    QObject::connect(&store, &UserData::opened, &opening, &QEventLoop::quit);
    store.open();
    if (!store.isOpen())
        opening.exec();
    for (int i = 0; i < BOOKMARKS; ++i)
        store.addToBookmarks(word(i));
    for (int i = 0; i < HISTORY; ++i)
        store.addToHistory(word(BOOKMARKS + i));
    if (store.bookmarksLength() != BOOKMARKS || store.historyLength() != HISTORY)
        return program.fail(QStringLiteral("the store did not fill up"));

    for (auto* bench : { benchmark::RegisterBenchmark("BM_ReadBothLists", BM_ReadBothLists, &store),
             benchmark::RegisterBenchmark("BM_BuildUpload", BM_BuildUpload, &store) })
        bench->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
    return program.run();
}
