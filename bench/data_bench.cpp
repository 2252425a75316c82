// Data-layer benchmarks: each measures our path and the bare SQLite C API running the
// same statement, interleaved in the same run, and reports per-iteration medians and
// 99th percentiles (counters *_ms) and the ratio of the medians.
//
//   build/bench/data_bench [--synthetic-db=FILE] [benchmark options]
//
// The dictionary is the builder's synthetic file: FILE, else $WENDRA_SYNTHETIC_DB, else
// one written for this run by `wendra-dictbuild --synthetic` into a temporary directory.
// The user store lives in a temporary directory on the same disk as the working
// directory (not tmpfs, so that syncs cost what they cost).
//
// Budgets: search of 1-2 letters within 1.3x of the bare statement, 1 letter under 5 ms
// median and 12 ms p99, 3-5 letters under 0.3 ms median; findWords of a headword with 3
// entries under 0.5 ms median; addToHistory with 2000 rows stored under 2 ms median.

#include "data/Database.h"
#include "data/UserData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t index = std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5));
    return samples[index];
}

// Per-iteration times of our path and of the bare path, turned into counters.
struct Timings {
    std::vector<double> ours;
    std::vector<double> bare;

    // Runs both once, alternating which goes first so neither always meets a warm cache.
    void measure(benchmark::State& state, const std::function<void()>& ourWork,
        const std::function<void()>& bareWork)
    {
        double oursMs = 0;
        double bareMs = 0;
        if (ours.size() % 2) {
            bareMs = millisecondsOf(bareWork);
            oursMs = millisecondsOf(ourWork);
        } else {
            oursMs = millisecondsOf(ourWork);
            bareMs = millisecondsOf(bareWork);
        }
        ours.push_back(oursMs);
        bare.push_back(bareMs);
        state.SetIterationTime(oursMs / 1000.0);
    }

    void report(benchmark::State& state) const
    {
        const double median = percentile(ours, 0.5);
        const double bareMedian = percentile(bare, 0.5);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = percentile(ours, 0.99);
        state.counters["bare_median_ms"] = bareMedian;
        state.counters["bare_p99_ms"] = percentile(bare, 0.99);
        state.counters["ratio"] = bareMedian > 0 ? median / bareMedian : 0;
    }
};

// The bare engine: one read-only or read-write connection and its prepared statements.
class BareSqlite {
public:
    BareSqlite(const QString& path, bool readOnly)
    {
        const int flags
            = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path.toUtf8().constData(), &_db, flags, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
    }
    ~BareSqlite()
    {
        for (auto& entry : _statements)
            sqlite3_finalize(entry.second);
        sqlite3_close(_db);
    }

    void exec(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    sqlite3_stmt* statement(const char* sql)
    {
        sqlite3_stmt*& statement = _statements[sql];
        if (!statement)
            sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        return statement;
    }

    // Steps to the end, touching every column so nothing is skipped; returns the rows.
    static int drain(sqlite3_stmt* statement)
    {
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                bytes += size_t(sqlite3_column_bytes(statement, i));
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(bytes);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*> _statements;
};

// Typed prefixes of `length` letters, taken from headwords spread over the whole file,
// so common first letters come up as often as users type them.
QStringList prefixesOf(BareSqlite& bare, int length, int count)
{
    sqlite3_stmt* statement
        = bare.statement("SELECT value_search FROM search_words WHERE length(value_search) >= ? "
                         "AND id % 97 = 0 ORDER BY id");
    sqlite3_bind_int(statement, 1, length);
    QStringList all;
    while (sqlite3_step(statement) == SQLITE_ROW)
        all.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                .left(length));
    sqlite3_reset(statement);
    QStringList picked;
    for (int i = 0; i < count && !all.isEmpty(); ++i)
        picked.append(all.at(int((qint64(i) * all.size()) / count)));
    return picked;
}

QList<QStringList> threeEntryHeadwords(BareSqlite& bare, int count)
{
    sqlite3_stmt* statement
        = bare.statement("SELECT word_ids FROM search_words WHERE length(word_ids) - "
                         "length(replace(word_ids, ',', '')) = 2 "
                         "ORDER BY id LIMIT ?");
    sqlite3_bind_int(statement, 1, count);
    QList<QStringList> headwords;
    while (sqlite3_step(statement) == SQLITE_ROW)
        headwords.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                .split(QLatin1Char(',')));
    sqlite3_reset(statement);
    return headwords;
}

Record historyWord(qint64 id)
{
    const QString value = QStringLiteral("word%1").arg(id);
    return { { "id", id }, { "word_ids", QString::number(id) }, { "value", value },
        { "lang", "sv" }, { "cached_value", value } };
}

// Everything the benchmarks share, set up once before they run.
class Bench {
public:
    bool setUp(const QString& syntheticDb)
    {
        if (!_installDir.isValid())
            return false;
        const QString dictionary = _installDir.filePath(QString::fromLatin1(Database::DATABASE));
        if (syntheticDb.isEmpty()) {
            if (!runBuilder(dictionary))
                return false;
        } else if (!QFile::link(QFileInfo(syntheticDb).absoluteFilePath(), dictionary)) {
            std::fprintf(stderr, "cannot use %s\n", qPrintable(syntheticDb));
            return false;
        }
        _database = std::make_unique<Database>(FileLocations { _installDir.path(), QString() });
        bool opened = false;
        QObject::connect(_database.get(), &SQLiteDatabase::opened, [&] { opened = true; });
        _database->open();
        if (!opened) {
            std::fprintf(
                stderr, "dictionary did not open: %s\n", qPrintable(_database->openError()));
            return false;
        }
        _bareDictionary = std::make_unique<BareSqlite>(dictionary, true);
        for (int length = 1; length <= 5; ++length)
            _prefixes[length] = prefixesOf(*_bareDictionary, length, length == 1 ? 120 : 200);
        _threeEntries = threeEntryHeadwords(*_bareDictionary, 200);
        return !_threeEntries.isEmpty();
    }

    void search(benchmark::State& state)
    {
        const QStringList& prefixes = _prefixes[int(state.range(0))];
        sqlite3_stmt* bare = _bareDictionary->statement(Statements::SEARCH);
        Timings timings;
        int rows = 0;
        for (auto _ : state) {
            const QString& text = prefixes.at(int(timings.ours.size() % size_t(prefixes.size())));
            timings.measure(
                state,
                [&] {
                    QObject::connect(
                        _database.get(), &SQLiteDatabase::ready, _database.get(),
                        [&](const SQLiteEvent& event) { rows += int(event.rows().size()); },
                        Qt::SingleShotConnection);
                    _database->findSearchWords(text, 30);
                },
                [&] {
                    const QByteArray lower = Statements::withFirstLower(text).toUtf8();
                    const QByteArray upper = Statements::withFirstUpper(text).toUtf8();
                    const QByteArray lowerEnd = lower + "\xC3\xB6\xC3\xB6";
                    const QByteArray upperEnd = upper + "\xC3\xB6\xC3\xB6";
                    sqlite3_bind_text(bare, 1, lower.constData(), int(lower.size()), SQLITE_STATIC);
                    sqlite3_bind_text(
                        bare, 2, lowerEnd.constData(), int(lowerEnd.size()), SQLITE_STATIC);
                    sqlite3_bind_text(bare, 3, upper.constData(), int(upper.size()), SQLITE_STATIC);
                    sqlite3_bind_text(
                        bare, 4, upperEnd.constData(), int(upperEnd.size()), SQLITE_STATIC);
                    sqlite3_bind_int(bare, 5, 30);
                    BareSqlite::drain(bare);
                });
        }
        timings.report(state);
        state.counters["rows_per_search"] = double(rows) / double(timings.ours.size());
        state.counters["prefixes"] = double(prefixes.size());
    }

    void findWords(benchmark::State& state)
    {
        sqlite3_stmt* bare = _bareDictionary->statement(Statements::WORD);
        Timings timings;
        int decoded = 0;
        for (auto _ : state) {
            const QStringList& ids
                = _threeEntries.at(int(timings.ours.size() % size_t(_threeEntries.size())));
            timings.measure(
                state,
                [&] {
                    for (const auto& entry : _database->findWords(ids))
                        decoded += entry.has_value();
                },
                [&] {
                    for (const QString& id : ids) {
                        sqlite3_bind_int64(bare, 1, id.toLongLong());
                        BareSqlite::drain(bare);
                    }
                });
        }
        timings.report(state);
        state.counters["decoded_per_call"] = double(decoded) / double(timings.ours.size());
    }

    // The overwrite path: every word is new and the history already holds the limit.
    void addToHistory(benchmark::State& state)
    {
        const bool walJournal = state.range(0) == 1;
        QTemporaryDir documents(QDir::current().filePath(QStringLiteral("data_bench-XXXXXX")));
        UserData store(FileLocations { QString(), documents.path() });
        store.open();
        if (store.isInMemory()) {
            state.SkipWithError("the working directory is not writable");
            return;
        }
        BareSqlite bare(documents.filePath(QStringLiteral("bare.db")), false);
        bare.exec(walJournal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        bare.exec(walJournal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        bare.exec("CREATE TABLE history(word_id PRIMARY KEY UNIQUE, data TEXT, time INTEGER)");
        bare.exec("BEGIN");
        qint64 next = 1;
        for (; next <= UserData::HISTORY_LIMIT; ++next) {
            store.addToHistory(historyWord(next));
            sqlite3_stmt* insert
                = bare.statement("INSERT INTO history(word_id, data, time) VALUES(?, ?, ?)");
            sqlite3_bind_int64(insert, 1, next);
            sqlite3_bind_text(insert, 2, "{}", 2, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 3, next);
            BareSqlite::drain(insert);
        }
        bare.exec("COMMIT");

        sqlite3_stmt* exists = bare.statement("SELECT word_id FROM history WHERE word_id = ?");
        sqlite3_stmt* oldest
            = bare.statement("SELECT word_id FROM history ORDER BY time ASC LIMIT 1");
        sqlite3_stmt* update
            = bare.statement("UPDATE history SET word_id=?, data=?, time=? WHERE word_id=?");
        Timings timings;
        for (auto _ : state) {
            const Record record = historyWord(next);
            timings.measure(
                state, [&] { store.addToHistory(record); },
                [&] {
                    sqlite3_bind_int64(exists, 1, next);
                    BareSqlite::drain(exists);
                    sqlite3_step(oldest);
                    const sqlite3_int64 oldestId = sqlite3_column_int64(oldest, 0);
                    sqlite3_reset(oldest);
                    const QByteArray json = UserDataStatements::toJson(record).toUtf8();
                    sqlite3_bind_int64(update, 1, next);
                    sqlite3_bind_text(update, 2, json.constData(), int(json.size()), SQLITE_STATIC);
                    sqlite3_bind_int64(update, 3, next);
                    sqlite3_bind_int64(update, 4, oldestId);
                    BareSqlite::drain(update);
                });
            ++next;
        }
        timings.report(state);
        state.counters["rows"] = store.historyLength();
    }

private:
    static bool runBuilder(const QString& output)
    {
#ifdef WENDRA_DICTBUILD_PATH
        const QString builder = QStringLiteral(WENDRA_DICTBUILD_PATH);
#else
        const QString builder = QCoreApplication::applicationDirPath() + "/../bin/wendra-dictbuild";
#endif
        std::fprintf(stderr, "writing the synthetic dictionary with %s\n", qPrintable(builder));
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(builder, { QStringLiteral("--synthetic"), output });
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0 || !QFile::exists(output)) {
            std::fprintf(stderr, "the builder failed; pass --synthetic-db=FILE instead\n");
            return false;
        }
        return true;
    }

    QTemporaryDir _installDir;
    std::unique_ptr<Database> _database;
    std::unique_ptr<BareSqlite> _bareDictionary;
    std::map<int, QStringList> _prefixes;
    QList<QStringList> _threeEntries;
};

QString takeSyntheticDbArgument(int& argc, char** argv)
{
    const std::string option = "--synthetic-db=";
    QString path = qEnvironmentVariable("WENDRA_SYNTHETIC_DB");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0)
            path = QString::fromStdString(argument.substr(option.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString syntheticDb = takeSyntheticDbArgument(argc, argv);
    benchmark::Initialize(&argc, argv);

    Bench bench;
    if (!bench.setUp(syntheticDb))
        return 1;

    // Fixed iteration counts: enough samples per prefix length for a stable p99.
    benchmark::RegisterBenchmark("search", [&](benchmark::State& s) { bench.search(s); })
        ->ArgName("letters")
        ->DenseRange(1, 5)
        ->Iterations(600)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "findWords/3_entries", [&](benchmark::State& s) { bench.findWords(s); })
        ->Iterations(2000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "addToHistory/full", [&](benchmark::State& s) { bench.addToHistory(s); })
        ->ArgName("bare_wal")
        ->Arg(1)
        ->Iterations(1000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The bare path under the default rollback journal (synchronous=FULL): what a write
    // would cost without the store's journal settings; our path keeps them, so here the
    // ratio compares the two journals.
    benchmark::RegisterBenchmark(
        "addToHistory/full", [&](benchmark::State& s) { bench.addToHistory(s); })
        ->ArgName("bare_wal")
        ->Arg(0)
        ->Iterations(300)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
