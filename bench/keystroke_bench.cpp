// A keystroke's work on the synthetic dictionary (150 000 search rows): the search
// statement, the search page's formatting steps and the rebuilding of the list's rows,
// as Wendra::requestSearchWords runs them, against the bare search statement through
// the SQLite C API in the same run. Each iteration types the next prefix of a fixed,
// spread-out sample of headwords; the two paths alternate keystroke by keystroke.
//
//   build/bench/keystroke_bench --benchmark_counters_tabular=true
// The dictionary: WENDRA_SYNTHETIC_DB=FILE, else one is generated (see BenchDictionary.h).
#include "ShellBench.h"

#include "general/mobile/NativeInput.h"
#include "platform/NativeTextField.h"
#include "view/pages/WordListPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char* const SEARCH_SQL
    = "SELECT id, word_ids, value, lang FROM search_words WHERE (value_search >= ? AND "
      "value_search <= ?) OR (value_search >= ? AND value_search <= ?) ORDER BY value COLLATE "
      "NOCASE LIMIT ?";
constexpr int LIMIT = 30;
constexpr int SAMPLE_WORDS = 400;

// The same statement, prepared once, run through the C API: the floor for our path.
class BareSearch {
public:
    explicit BareSearch(const QString& file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(_db, SEARCH_SQL, -1, &_statement, nullptr);
    }
    ~BareSearch()
    {
        sqlite3_finalize(_statement);
        sqlite3_close(_db);
    }
    bool ok() const { return _statement != nullptr; }

    // Binds the five parameters as Database does and reads every row's four columns.
    size_t run(const QByteArray& lower, const QByteArray& upper)
    {
        const QByteArray lowerEnd = lower + "öö";
        const QByteArray upperEnd = upper + "öö";
        sqlite3_reset(_statement);
        sqlite3_bind_text(_statement, 1, lower.constData(), int(lower.size()), SQLITE_STATIC);
        sqlite3_bind_text(_statement, 2, lowerEnd.constData(), int(lowerEnd.size()), SQLITE_STATIC);
        sqlite3_bind_text(_statement, 3, upper.constData(), int(upper.size()), SQLITE_STATIC);
        sqlite3_bind_text(_statement, 4, upperEnd.constData(), int(upperEnd.size()), SQLITE_STATIC);
        sqlite3_bind_int(_statement, 5, LIMIT);
        size_t bytes = 0;
        while (sqlite3_step(_statement) == SQLITE_ROW) {
            bytes += size_t(sqlite3_column_int64(_statement, 0));
            for (int column = 1; column < 4; ++column)
                bytes += size_t(sqlite3_column_bytes(_statement, column));
        }
        return bytes;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

struct Typed {
    QString text;
    QByteArray lower, upper; // the first letter turned, as the dictionary does it
};

// Headwords spread over the whole file, lower-cased as a user types them.
QStringList sampleHeadwords(const QString& file)
{
    QStringList words;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "sample");
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        QSqlQuery count(QStringLiteral("SELECT count(*) FROM search_words"), db);
        const int rows = count.next() ? count.value(0).toInt() : 0;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT value FROM search_words WHERE rowid % ? = 0 LIMIT ?"));
        q.addBindValue(std::max(1, rows / SAMPLE_WORDS));
        q.addBindValue(SAMPLE_WORDS);
        q.exec();
        while (q.next())
            words << q.value(0).toString().toLower();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sample"));
    return words;
}

QList<Typed> prefixes(const QStringList& words, int length)
{
    QList<Typed> typed;
    for (const QString& word : words) {
        if (word.size() < length)
            continue;
        const QString text = word.left(length);
        const QString lower = text.left(1).toLower() + text.mid(1);
        const QString upper = text.left(1).toUpper() + text.mid(1);
        typed.append({ text, lower.toUtf8(), upper.toUtf8() });
    }
    return typed;
}

void runKeystrokes(
    benchmark::State& state, ShellBench* shell, BareSearch* bare, const QList<Typed>& typed)
{
    NativeTextField* field = shell->wendra->wordList()->input()->field();
    std::vector<double> ours, floor;
    int next = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        const Typed& t = typed[next++ % typed.size()];
        // The field holds what was typed, as it does when it reports the change.
        field->setText(t.text);

        clock.start();
        shell->wendra->requestSearchWords(t.text, LIMIT);
        const double ourMs = clock.nsecsElapsed() / 1e6;

        clock.start();
        benchmark::DoNotOptimize(bare->run(t.lower, t.upper));
        const double bareMs = clock.nsecsElapsed() / 1e6;

        state.SetIterationTime(ourMs / 1000.0);
        ours.push_back(ourMs);
        floor.push_back(bareMs);
    }
    const double p50 = percentile(ours, 50), p99 = percentile(ours, 99);
    const double bare50 = percentile(floor, 50), bare99 = percentile(floor, 99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["bare_p50_ms"] = bare50;
    state.counters["bare_p99_ms"] = bare99;
    state.counters["ratio_p50"] = bare50 > 0 ? p50 / bare50 : 0;
    state.counters["ratio_p99"] = bare99 > 0 ? p99 / bare99 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    ShellBench shell;
    if (!shell.start()) {
        std::fprintf(stderr, "keystroke_bench: %s\n", qPrintable(shell.error));
        return 1;
    }
    BareSearch bare(shell.dictionary.filePath());
    if (!bare.ok()) {
        std::fprintf(stderr, "keystroke_bench: cannot prepare the bare statement\n");
        return 1;
    }
    const QStringList words = sampleHeadwords(shell.dictionary.filePath());
    QList<Typed> typing; // each word typed letter by letter, up to five
    for (const QString& word : words) {
        for (int length = 1; length <= 5; ++length)
            typing += prefixes({ word }, length);
    }
    for (int length = 1; length <= 5; ++length) {
        const QList<Typed> typed = prefixes(words, length);
        benchmark::RegisterBenchmark(
            QStringLiteral("BM_Keystroke/letters:%1").arg(length).toUtf8().constData(),
            [&shell, &bare, typed](
                benchmark::State& state) { runKeystrokes(state, &shell, &bare, typed); })
            ->Iterations(1000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Keystroke/typing",
        [&shell, &bare, typing](
            benchmark::State& state) { runKeystrokes(state, &shell, &bare, typing); })
        ->Iterations(3000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
