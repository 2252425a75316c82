// Opening a headword with three entries on the entry page, as a tap does once the page
// has slid in: findWords, the formatting of each entry, filling the page's list, and
// the repaint of the phone window that lays out the rows shown. Measured interleaved
// with findWords alone in the same run; counters *_ms are per-opening medians and 99th
// percentiles, `ratio` the median of the opening over that of findWords.
//
//   build/bench/entry_bench --benchmark_counters_tabular=true
// Runs on the dictionary this build ships, then on a synthetic one; --dictionary=FILE
// (or WENDRA_SYNTHETIC_DB=FILE) runs on FILE alone (see support/BenchDictionary.h).
//
// Budget: under 2 ms median and 8 ms p99 for the whole opening; the page full before
// the still phase ends and its first slide frame under 8 ms.
#include "control/PageContainer.h"
#include "control/Wendra.h"
#include "platform/RowLayout.h"
#include "platform/ScrollList.h"
#include "platform/Tween.h"
#include "support/BareSqlite.h"
#include "support/BenchDictionary.h"
#include "support/BenchMain.h"
#include "support/BenchStats.h"
#include "support/ShellBench.h"
#include "view/element/list/DefinitionList.h"
#include "view/pages/DefinitionPage.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Search rows whose word_ids name three entries, spread over the file.
RecordList threeEntryHeadwords(const QString& file, int count)
{
    BareSqlite bare(file, true);
    sqlite3_stmt* statement = bare.statement(
        "SELECT id, word_ids, value, lang FROM search_words WHERE length(word_ids) - "
        "length(replace(word_ids, ',', '')) = 2 AND id % 7 = 0 ORDER BY id LIMIT ?");
    if (!statement)
        return {};
    sqlite3_bind_int(statement, 1, count);
    const auto text = [statement](int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    };
    RecordList rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.append(makeRecord({ { "id", sqlite3_column_int64(statement, 0) },
            { "word_ids", text(1) }, { "value", text(2) }, { "lang", text(3) } }));
    sqlite3_reset(statement);
    return rows;
}

void BM_OpenHeadword(benchmark::State& state, ShellBench* shell, const RecordList* headwords)
{
    Wendra* wendra = shell->wendra.get();
    Database* db = wendra->database();
    // The entry page as it stands once slid in: the current page, alone on the stage
    // (the page container takes the search page off it).
    PageContainer* pages = wendra->pageContainer();
    DisplayContainer* searchPage = pages->currentPage();
    auto* page = new DefinitionPage(
        wendra->width(), wendra, shell->device.clock(), shell->device.speaker());
    // Slid in as a tap does, so that the search page leaves as it does then (its field
    // put away with it).
    pages->tweenForward(page, 0);
    shell->device.manualClock.advance(PageContainer::SLIDE_MS + 1000);
    QWidget* viewport = shell->window->viewport();
    viewport->repaint();

    std::vector<double> openings;
    std::vector<double> lookups;
    int rows = 0;
    int laidOut = 0;
    for (auto _ : state) {
        const RecordPtr& row = headwords->at(int(openings.size() % size_t(headwords->size())));
        const QStringList ids = row->value("word_ids").toString().split(QLatin1Char(','));
        const auto open = [&] {
            const DefinitionPage::Entries entries = db->findWords(ids);
            page->displayTitle(row->value("value").toString());
            page->showDefinitionData(entries, row, false);
            viewport->repaint();
        };
        const auto lookUp = [&] { benchmark::DoNotOptimize(db->findWords(ids)); };
        // Alternate which goes first, so that neither always meets a warm cache.
        double openMs = 0;
        if (openings.size() % 2) {
            lookups.push_back(millisecondsOf(lookUp));
            openMs = millisecondsOf(open);
        } else {
            openMs = millisecondsOf(open);
            lookups.push_back(millisecondsOf(lookUp));
        }
        openings.push_back(openMs);
        state.SetIterationTime(openMs / 1000.0);
        rows += int(page->TEST_list()->list()->data().size());
        laidOut += page->TEST_list()->list()->rows().laidOutCount();
    }
    const double openMedian = median(openings);
    const double lookUpMedian = median(lookups);
    state.counters["median_ms"] = openMedian;
    state.counters["p99_ms"] = percentile(openings, 99);
    state.counters["findWords_median_ms"] = lookUpMedian;
    state.counters["findWords_p99_ms"] = percentile(lookups, 99);
    state.counters["ratio"] = lookUpMedian > 0 ? openMedian / lookUpMedian : 0;
    state.counters["rows_per_opening"] = double(rows) / double(openings.size());
    // Proof that the repaint reached the rows: each laid out by the timed repaint.
    state.counters["laid_out_per_opening"] = double(laidOut) / double(openings.size());
    pages->show(searchPage);
    delete page;
}

// The real tap from the search list: the page is filled during the still phase, then
// the first frame of the slide (one animation frame of the clock and the repaint of
// the window) is timed. `filled_in_still` counts the openings whose page held its rows
// before the slide moved.
void BM_FirstSlideFrame(benchmark::State& state, ShellBench* shell, const RecordList* headwords)
{
    Wendra* wendra = shell->wendra.get();
    QWidget* viewport = shell->window->viewport();
    std::vector<double> frames;
    int filledInStill = 0;
    int next = 0;
    for (auto _ : state) {
        const RecordPtr& record = headwords->at(next++ % headwords->size());
        wendra->onWordListWordClick(record);
        shell->device.manualClock.advance(PageContainer::FORWARD_DELAY_MS - 1);
        DefinitionPage* page = wendra->TEST_definitions();
        if (page && page->TEST_list() && page->TEST_list()->list()
            && page->TEST_list()->list()->data().size() == 3)
            ++filledInStill;
        const double ms = millisecondsOf([&] {
            shell->device.manualClock.advance(Tween::FRAME_MS + 1);
            viewport->repaint();
        });
        state.SetIterationTime(ms / 1000.0);
        frames.push_back(ms);
        state.PauseTiming();
        shell->device.manualClock.advance(1000);
        wendra->goBack();
        shell->device.manualClock.advance(1000);
        state.ResumeTiming();
    }
    state.counters["frame_p50_ms"] = percentile(frames, 50);
    state.counters["frame_p99_ms"] = percentile(frames, 99);
    state.counters["filled_in_still"] = filledInStill;
}

} // namespace

int main(int argc, char** argv)
{
    return runOverShell(argc, argv, [](ShellBench& shell, BenchMain<QApplication>& program) {
        const RecordList headwords = threeEntryHeadwords(shell.dictionary.filePath(), 200);
        if (headwords.isEmpty())
            return program.fail(QStringLiteral("no headword with three entries"));
        benchmark::RegisterBenchmark("BM_FirstSlideFrame", BM_FirstSlideFrame, &shell, &headwords)
            ->Iterations(300)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OpenHeadword", BM_OpenHeadword, &shell, &headwords)
            ->Iterations(2000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        return program.run();
    });
}
