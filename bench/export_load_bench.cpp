// The export service under load: for each store (SQLite, then PostgreSQL on a cluster of
// its own in a temporary folder) and each client thread count, a fresh store and a fresh
// wendra-export-service process on a free loopback port; N threads post exports of the
// app's exact layout, each over one kept-alive connection, bounded by time and by count.
// Every answered link is fetched afterwards, one at a time: a link whose page does not show
// its own words is lost. The words are headwords of the built dictionary when there is
// one, so that each page looks every word up in it. Prints exports per second and the
// latency percentiles of the posts per run, those of the page fetches, then where the
// time of one export goes inside the service.
//
// Run (not part of the suite):
//   build/bench/export_load_bench [--threads 1,8,32,128] [--seconds 5] [--records 500]
//                                 [--max N] [--stores sqlite,postgresql]
//                                 [--service PATH] (another build's service, to compare)
//                                 [--checkers N] (connections reading the pages back)
#include "support/BenchOptions.h"
#include "support/BenchStats.h"
#include "support/ExportUpload.h"

#include "ExportRequest.h"
#include "ExportStore.h"
#include "ExportToken.h"
#include "MultipartForm.h"
#include "PostgresCluster.h"
#include "ProcessFigures.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <httplib.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using exportservice::StoreAddress;
using namespace exportupload;

namespace {

struct Settings {
    QList<int> threads { 1, 8, 32, 128 };
    double seconds = 5;
    int records = 500;
    long maxExports = 1000000;
    QStringList stores { QStringLiteral("sqlite"), QStringLiteral("postgresql") };
    QString service = QStringLiteral(WENDRA_EXPORT_SERVICE_PATH);
    int checkers = 1; // connections reading the pages back at once
};

struct Sent {
    std::string path;
    std::string marker;
};

struct ThreadResult {
    std::vector<double> latenciesMs;
    std::vector<Sent> sent;
    long failures = 0;
};

struct RunResult {
    QString store;
    int threads = 0;
    size_t answered = 0;
    double exportsPerSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    long failed = 0;
    long lost = 0;
    double pageP50 = 0;
    double pageP99 = 0;
};

void post(int port, const std::string& bodyTemplate, int index, std::atomic<long>& budget,
    std::chrono::steady_clock::time_point deadline, ThreadResult& result)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    const httplib::Headers headers { { "Cache-Control", "no-cache" } };
    const std::string type = contentType();
    for (long n = 0; std::chrono::steady_clock::now() < deadline && budget-- > 0; ++n) {
        char marker[64];
        std::snprintf(marker, sizeof(marker), "märke-%03d-%012ld", index, n);
        const std::string body = withMarker(bodyTemplate, marker);
        const Stopwatch stopwatch;
        const auto answer = client.Post("/createExport", headers, body, type.c_str());
        const double ms = stopwatch.elapsedMs();
        if (!answer || answer->status != 200) {
            ++result.failures;
            continue;
        }
        const QJsonObject json
            = QJsonDocument::fromJson(QByteArray::fromStdString(answer->body)).object();
        result.latenciesMs.push_back(ms);
        result.sent.push_back({ QUrl(json.value("link").toString()).path().toStdString(), marker });
    }
}

// Fetches every answered link, over `checkers` connections at once; the number whose
// page lacks its marker or shows another's. Each fetch's milliseconds go to pageMs.
long lostExports(
    int port, const std::vector<ThreadResult>& results, int checkers, std::vector<double>& pageMs)
{
    std::vector<const Sent*> links;
    for (const ThreadResult& result : results)
        for (const Sent& sent : result.sent)
            links.push_back(&sent);
    std::atomic<size_t> next { 0 };
    std::atomic<long> lost { 0 };
    std::vector<std::vector<double>> times(size_t(qMax(1, checkers)));
    std::vector<std::thread> threads;
    for (std::vector<double>& own : times) {
        threads.emplace_back([&, port] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (size_t i = next++; i < links.size(); i = next++) {
                const Sent& sent = *links[i];
                const Stopwatch stopwatch;
                const auto page = client.Get(sent.path);
                own.push_back(stopwatch.elapsedMs());
                const bool mine = page && page->status == 200
                    && page->body.find(">" + sent.marker + "<") != std::string::npos;
                // Each page names exactly one export: its marker is the only one on it.
                const size_t first = mine ? page->body.find("märke-") : std::string::npos;
                if (!mine || page->body.find("märke-", first + 1) != std::string::npos)
                    ++lost;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<double>& own : times)
        pageMs.insert(pageMs.end(), own.begin(), own.end());
    return lost;
}

// One run: a service process over address, threads posting until the time or the count
// is up, then every link checked.
std::optional<RunResult> runOnce(const QString& storeName, const StoreAddress& address,
    const Settings& settings, int threadCount, const std::string& bodyTemplate,
    QTemporaryDir& folder)
{
    QStringList arguments { "--port", QString::number(freeLoopbackPort()), "--db",
        address.kind == StoreAddress::Kind::SQLite ? address.path : address.describe() };
    // The password goes in a file, never on the command line.
    if (!address.password.isEmpty()) {
        QFile file(folder.filePath("db-password"));
        if (!file.open(QIODevice::WriteOnly) || file.write(address.password.toUtf8()) < 0)
            return std::nullopt;
        arguments << "--db-password-file" << file.fileName();
    }
    const int port = arguments[1].toInt();
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(settings.service, arguments);
    // It prints its first line once it listens.
    if (!service.waitForReadyRead(10000)) {
        QTextStream(stderr) << "the service did not start over " << address.describe() << Qt::endl;
        return std::nullopt;
    }

    std::atomic<long> budget { settings.maxExports };
    std::vector<ThreadResult> results(static_cast<size_t>(threadCount));
    std::vector<std::thread> threads;
    const Stopwatch wall;
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(qint64(settings.seconds * 1000));
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(post, port, std::cref(bodyTemplate), t, std::ref(budget), deadline,
            std::ref(results[size_t(t)]));
    for (auto& thread : threads)
        thread.join();
    const double seconds = wall.elapsedMs() / 1000;

    RunResult run;
    run.store = storeName;
    run.threads = threadCount;
    std::vector<double> latencies;
    for (const ThreadResult& result : results) {
        latencies.insert(latencies.end(), result.latenciesMs.begin(), result.latenciesMs.end());
        run.failed += result.failures;
    }
    std::vector<double> pageMs;
    pageMs.reserve(latencies.size());
    run.lost = lostExports(port, results, settings.checkers, pageMs);
    run.pageP50 = percentile(pageMs, 50);
    run.pageP99 = percentile(pageMs, 99);
    service.terminate();
    service.waitForFinished(10000);
    run.answered = latencies.size();
    run.exportsPerSecond = double(latencies.size()) / seconds;
    run.p50 = percentile(latencies, 50);
    run.p99 = percentile(latencies, 99);
    run.max = percentile(latencies, 100);
    return run;
}

// Mean milliseconds of work over n rounds.
template <typename Work> double meanMs(int n, const Work& work)
{
    const Stopwatch stopwatch;
    for (int i = 0; i < n; ++i)
        work(i);
    return stopwatch.elapsedMs() / n;
}

// The service's own steps for one export, timed in this process on one thread: reading
// the form, parsing and checking the JSON, and the insert (with the lists written back
// to compact JSON), per store.
void printWhereTheTimeGoes(QTextStream& out, const std::string& bodyTemplate,
    const QList<QPair<QString, StoreAddress>>& stores)
{
    constexpr int ROUNDS = 200;
    const QByteArray body = QByteArray::fromStdString(withMarker(bodyTemplate, "märke-x"));
    const QByteArray type = QByteArray::fromStdString(contentType());
    const double formMs
        = meanMs(ROUNDS, [&](int) { (void)exportservice::MultipartForm::parse(type, body); });
    const auto form = exportservice::MultipartForm::parse(type, body);
    const double jsonMs
        = meanMs(ROUNDS, [&](int) { (void)exportservice::ExportRequest::fromForm(*form); });
    const auto request = exportservice::ExportRequest::fromForm(*form);
    out << QStringLiteral("\nOne export inside the service, one thread (mean of %1):\n")
               .arg(ROUNDS);
    out << QStringLiteral("  multipart form      %1 ms\n").arg(formMs, 0, 'f', 3);
    out << QStringLiteral("  JSON parse + check  %1 ms\n").arg(jsonMs, 0, 'f', 3);
    for (const auto& [name, address] : stores) {
        exportservice::ExportStore store(address);
        if (!store.open().ok())
            continue;
        const double insertMs = meanMs(ROUNDS, [&](int) {
            (void)store.save(exportservice::ExportToken::generate(), *request, 1700000000);
        });
        out << QStringLiteral("  insert, %1  %2 ms\n").arg(name, -11).arg(insertMs, 0, 'f', 3);
    }
    out << "  the rest of a post's latency is the HTTP side: the client, loopback, the "
           "server's reading and answering\n";
}

Settings settingsOf(const QStringList& arguments)
{
    Settings settings;
    for (const auto& [name, value] : optionPairs(arguments)) {
        if (name == QLatin1String("--threads"))
            settings.threads = numbersOf(value);
        else if (name == QLatin1String("--seconds"))
            settings.seconds = value.toDouble();
        else if (name == QLatin1String("--records"))
            settings.records = value.toInt();
        else if (name == QLatin1String("--max"))
            settings.maxExports = value.toLong();
        else if (name == QLatin1String("--stores"))
            settings.stores = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (name == QLatin1String("--service"))
            settings.service = value;
        else if (name == QLatin1String("--checkers"))
            settings.checkers = qMax(1, value.toInt());
    }
    return settings;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const Settings settings = settingsOf(app.arguments());
    const std::string bodyTemplate
        = uploadBody(settings.records, QString::fromStdString(MARKER_SLOT)).toStdString();

    QTemporaryDir folder;
    // Syncing every commit, as a production server does.
    PostgresCluster cluster(true);
    int sqliteFiles = 0;
    // A fresh, empty store per run, so that no run reads another's rows.
    const auto freshStore = [&](const QString& name) -> std::optional<StoreAddress> {
        if (name == QLatin1String("sqlite"))
            return StoreAddress::sqlite(
                folder.filePath(QStringLiteral("exports-%1.db").arg(++sqliteFiles)));
        QString reason;
        if (!cluster.start(&reason)) {
            out << "PostgreSQL runs left out: " << reason << Qt::endl;
            return std::nullopt;
        }
        auto address = cluster.createDatabase(&reason);
        if (!address)
            out << "PostgreSQL runs left out: " << reason << Qt::endl;
        return address;
    };

    out << QStringLiteral("%1 records a body (%2 KiB), %3 s a run, at most %4 exports, the "
                          "pages read back over %5 connections\n\n")
               .arg(settings.records)
               .arg(double(bodyTemplate.size()) / 1024, 0, 'f', 1)
               .arg(settings.seconds)
               .arg(settings.maxExports)
               .arg(settings.checkers);
    out << "store       threads  answered  exports/s  p50 ms  p99 ms  max ms  failed  lost"
           "  page p50  page p99\n";
    bool clean = true;
    QList<QPair<QString, StoreAddress>> measuredStores;
    for (const QString& storeName : settings.stores) {
        for (const int threads : settings.threads) {
            const auto address = freshStore(storeName);
            if (!address) {
                clean = false;
                break;
            }
            const auto run = runOnce(storeName, *address, settings, threads, bodyTemplate, folder);
            if (!run) {
                clean = false;
                continue;
            }
            clean = clean && run->failed == 0 && run->lost == 0;
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(storeName, -11)
                       .arg(threads, 7)
                       .arg(run->answered, 9)
                       .arg(run->exportsPerSecond, 10, 'f', 1)
                       .arg(run->p50, 7, 'f', 2)
                       .arg(run->p99, 7, 'f', 2)
                       .arg(run->max, 7, 'f', 2)
                       .arg(run->failed, 7)
                       .arg(run->lost, 5)
                << QStringLiteral(" %1 %2\n")
                       .arg(run->pageP50, 9, 'f', 2)
                       .arg(run->pageP99, 9, 'f', 2);
            out.flush();
        }
        if (const auto address = freshStore(storeName))
            measuredStores.append({ storeName, *address });
    }
    printWhereTheTimeGoes(out, bodyTemplate, measuredStores);
    return clean ? 0 : 1;
}
