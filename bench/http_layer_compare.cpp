// The service's HTTP layer against libmicrohttpd, on the same routes: the real
// ExportService over a fresh SQLite store (and the built dictionary, when there is one) is
// served once by its own layer (Boost.Beast: a few I/O threads, the routes on a pool of
// workers) and once by MhdFrontEnd (MHD's epoll thread pool of the workers' size, the
// routes on its threads), each in a process of its own, started by this program with
// --serve. For each client count, the two alternate, so that a change in the machine's
// load falls on both:
//   - N kept-alive clients post exports of the app's layout for the run's time, then N
//     clients read the answered pages back (each must show its own marker);
//   - the server's peak resident memory over both (VmHWM), and the most of its own (heap
//     and stacks, without mapped files).
// Then, for each layer, connections trickling a byte of a request every 2 s (reconnecting
// whenever they are dropped) beside kept-alive clients posting good exports: the share of
// those answered within 1 s.
//
// Run (not part of the suite):
//   build/bench/http_layer_compare [--clients 1,8,32,128] [--seconds 5] [--records 500]
//       [--workers 32] [--io-threads 4] [--rounds 1] [--trickling 64] [--slow-seconds 20]
//       [--uploaders 8]
//       [--layers beast,mhd]
#include "support/AnonymousPeak.h"
#include "support/BenchOptions.h"
#include "support/BenchStats.h"
#include "support/ExportUpload.h"
#include "support/MhdFrontEnd.h"
#include "support/Trickle.h"

#include "DictionaryLookup.h"
#include "ExportService.h"
#include "ExportStore.h"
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

#include <algorithm>
#include <csignal>
#include <functional>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>

using namespace exportupload;
using exportservice::ExportService;

namespace {

struct Settings {
    QList<int> clients { 1, 8, 32, 128 };
    double seconds = 5;
    int records = 500;
    int workers = ExportService::DEFAULT_THREADS;
    // The service's own layer only; MHD's threads do both.
    int ioThreads = ExportService::DEFAULT_IO_THREADS;
    int rounds = 1;
    int trickling = 64;
    double slowSeconds = 20;
    int uploaders = 8;
    QStringList layers { QStringLiteral("beast"), QStringLiteral("mhd") };
};

struct Sent {
    std::string path;
    std::string marker;
};

// What one client saw: each answered request's milliseconds, the refused or failed ones.
struct ClientResult {
    std::vector<double> latenciesMs;
    long failed = 0;
};

struct Figures {
    size_t answered = 0;
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    long failed = 0;
    // Answered within a second, of all answered.
    double withinSecond = 0;
};

// One request of client `index`, its `n`-th: true when it was answered as it should be.
using Request = std::function<bool(httplib::Client& client, int index, long n)>;

Figures figuresOf(const std::vector<ClientResult>& results, double seconds)
{
    Figures figures;
    std::vector<double> all;
    for (const ClientResult& result : results) {
        all.insert(all.end(), result.latenciesMs.begin(), result.latenciesMs.end());
        figures.failed += result.failed;
    }
    figures.answered = all.size();
    figures.perSecond = double(all.size()) / seconds;
    figures.p50 = percentile(all, 50);
    figures.p99 = percentile(all, 99);
    figures.max = percentile(all, 100);
    const auto quick = std::count_if(all.begin(), all.end(), [](double ms) { return ms <= 1000; });
    figures.withinSecond = all.empty() ? 0 : double(quick) / double(all.size());
    return figures;
}

// `clients` threads, each over one kept-alive connection, making requests for `seconds`.
Figures hammer(int port, int clients, double seconds, const Request& request)
{
    std::vector<ClientResult> results(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(qint64(seconds * 1000));
    const Stopwatch wall;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30);
            ClientResult& result = results[size_t(c)];
            for (long n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
                const Stopwatch stopwatch;
                const bool ok = request(client, c, n);
                if (ok)
                    result.latenciesMs.push_back(stopwatch.elapsedMs());
                else
                    ++result.failed;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    return figuresOf(results, wall.elapsedMs() / 1000);
}

// An export whose marker names its client and number; its link's path goes to links.
Request poster(const std::string& bodyTemplate, std::vector<std::vector<Sent>>* links)
{
    return [&bodyTemplate, links](httplib::Client& client, int index, long n) {
        char marker[64];
        std::snprintf(marker, sizeof(marker), "märke-%03d-%012ld", index, n);
        const auto answer
            = client.Post("/createExport", withMarker(bodyTemplate, marker), contentType().c_str());
        if (!answer || answer->status != 200)
            return false;
        if (links) {
            const QJsonObject json
                = QJsonDocument::fromJson(QByteArray::fromStdString(answer->body)).object();
            (*links)[size_t(index)].push_back(
                { QUrl(json.value("link").toString()).path().toStdString(), marker });
        }
        return true;
    };
}

// The answered pages, each client reading its own share of them in turn.
Request reader(const std::vector<Sent>& links, int clients)
{
    return [&links, clients](httplib::Client& client, int index, long n) {
        const Sent& sent = links[size_t(index + n * clients) % links.size()];
        const auto page = client.Get(sent.path);
        return page && page->status == 200
            && page->body.find(">" + sent.marker + "<") != std::string::npos;
    };
}

// A server process of this program over a store, on a free port.
struct Server {
    // Null when it did not start.
    std::unique_ptr<QProcess> process;
    int port = 0;
};

Server startServer(
    QTextStream& out, const QString& layer, const QString& storeFile, const Settings& settings)
{
    Server server { std::make_unique<QProcess>(), freeLoopbackPort() };
    server.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.process->start(QCoreApplication::applicationFilePath(),
        { "--serve", layer, "--db", storeFile, "--port", QString::number(server.port), "--workers",
            QString::number(settings.workers), "--io-threads",
            QString::number(settings.ioThreads) });
    // It prints its first line once it listens.
    if (!server.process->waitForReadyRead(10000)) {
        server.process->kill();
        server.process->waitForFinished(10000);
        server.process.reset();
        out << layer << ": the server did not start" << Qt::endl;
    }
    return server;
}

// The server's peak resident memory in MiB (VmHWM), then the server stopped.
double stopServer(Server& server)
{
    const double peak
        = double(peakResidentKiB(QString::number(server.process->processId()))) / 1024;
    server.process->terminate();
    if (!server.process->waitForFinished(10000))
        server.process->kill();
    return peak;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

QString row(const Figures& figures)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(figures.perSecond, 9, 'f', 1)
        .arg(figures.p50, 7, 'f', 2)
        .arg(figures.p99, 7, 'f', 2)
        .arg(figures.max, 8, 'f', 1)
        .arg(figures.failed, 6);
}

// Uploads, then their pages, at one client count; false when the server did not start or
// a request failed.
bool measureLoad(QTextStream& out, const QString& layer, int clients, const Settings& settings,
    const std::string& bodyTemplate, const QString& storeFile)
{
    Server server = startServer(out, layer, storeFile, settings);
    if (!server.process)
        return false;
    const int port = server.port;
    const AnonymousPeak own(server.process->processId());
    std::vector<std::vector<Sent>> sent(static_cast<size_t>(clients));
    const Figures uploads = hammer(port, clients, settings.seconds, poster(bodyTemplate, &sent));
    std::vector<Sent> links;
    for (const auto& some : sent)
        links.insert(links.end(), some.begin(), some.end());
    const Figures pages = links.empty()
        ? Figures {}
        : hammer(port, clients, settings.seconds, reader(links, clients));
    const double peak = stopServer(server);
    out << QStringLiteral("%1 %2 %3 | %4 | %5 %6\n")
               .arg(layer, -6)
               .arg(clients, 7)
               .arg(row(uploads))
               .arg(row(pages))
               .arg(peak, 8, 'f', 1)
               .arg(own.mebibytes(), 8, 'f', 1);
    out.flush();
    return uploads.failed == 0 && pages.failed == 0 && !links.empty();
}

bool measureSlowClients(QTextStream& out, const QString& layer, const Settings& settings,
    const std::string& bodyTemplate, const QString& storeFile)
{
    Server server = startServer(out, layer, storeFile, settings);
    if (!server.process)
        return false;
    const int port = server.port;
    Figures uploads;
    long reconnections = 0;
    const AnonymousPeak own(server.process->processId());
    {
        const Trickle trickle(port, settings.trickling);
        // Every trickling connection is in its head before the first upload.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        uploads
            = hammer(port, settings.uploaders, settings.slowSeconds, poster(bodyTemplate, nullptr));
        reconnections = trickle.reconnections();
    }
    const double peak = stopServer(server);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
               .arg(layer, -6)
               .arg(uploads.answered, 8)
               .arg(uploads.withinSecond * 100, 10, 'f', 1)
               .arg(uploads.p99, 7, 'f', 2)
               .arg(uploads.max, 8, 'f', 1)
               .arg(uploads.failed, 6)
               .arg(reconnections, 11)
               .arg(peak, 8, 'f', 1)
               .arg(own.mebibytes(), 8, 'f', 1);
    out.flush();
    return uploads.failed == 0 && uploads.withinSecond == 1;
}

Settings settingsOf(const QStringList& arguments)
{
    Settings settings;
    for (const auto& [name, value] : optionPairs(arguments)) {
        if (name == QLatin1String("--clients"))
            settings.clients = numbersOf(value);
        else if (name == QLatin1String("--seconds"))
            settings.seconds = value.toDouble();
        else if (name == QLatin1String("--records"))
            settings.records = value.toInt();
        else if (name == QLatin1String("--workers"))
            settings.workers = std::max(1, value.toInt());
        else if (name == QLatin1String("--io-threads"))
            settings.ioThreads = std::max(1, value.toInt());
        else if (name == QLatin1String("--rounds"))
            settings.rounds = std::max(1, value.toInt());
        else if (name == QLatin1String("--trickling"))
            settings.trickling = value.toInt();
        else if (name == QLatin1String("--slow-seconds"))
            settings.slowSeconds = value.toDouble();
        else if (name == QLatin1String("--uploaders"))
            settings.uploaders = std::max(1, value.toInt());
        else if (name == QLatin1String("--layers"))
            settings.layers = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    return settings;
}

int drive(const Settings& settings)
{
    QTextStream out(stdout);
    const std::string bodyTemplate
        = uploadBody(settings.records, QString::fromStdString(MARKER_SLOT)).toStdString();
    QTemporaryDir folder;
    int stores = 0;
    const auto freshStore
        = [&] { return folder.filePath(QStringLiteral("exports-%1.db").arg(++stores)); };

    out << QStringLiteral("%1 records an upload (%2 KiB), %3 s a run, %4 workers (Beast: and %5 "
                          "I/O threads), load %6\n\n")
               .arg(settings.records)
               .arg(double(bodyTemplate.size()) / 1024, 0, 'f', 1)
               .arg(settings.seconds)
               .arg(settings.workers)
               .arg(settings.ioThreads)
               .arg(loadAverage());
    out << "               uploads:                                  | pages:"
           "                                   |\n"
        << "layer  clients   per s  p50 ms  p99 ms   max ms failed |    per s  p50 ms  p99 ms"
           "   max ms failed | peak MiB  own MiB\n";
    bool clean = true;
    for (int round = 0; round < settings.rounds; ++round) {
        for (const int clients : settings.clients) {
            for (const QString& layer : settings.layers)
                clean = measureLoad(out, layer, clients, settings, bodyTemplate, freshStore())
                    && clean;
        }
    }
    out << QStringLiteral("\n%1 connections trickling a byte every 2 s beside %2 clients "
                          "uploading for %3 s, load %4\n")
               .arg(settings.trickling)
               .arg(settings.uploaders)
               .arg(settings.slowSeconds)
               .arg(loadAverage());
    out << "layer  uploads  % in 1 s  p99 ms   max ms failed reconnected peak MiB  own MiB\n";
    for (const QString& layer : settings.layers)
        clean = measureSlowClients(out, layer, settings, bodyTemplate, freshStore()) && clean;
    out << QStringLiteral("\nload at the end %1\n").arg(loadAverage());
    return clean ? 0 : 1;
}

// The server side: one layer over the store in `--db`, until SIGTERM.
int serve(const QStringList& arguments)
{
    // As the service's own program does, so that both layers free memory alike.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QTextStream err(stderr);
    const auto valueOf = [&](const char* name) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    };
    const auto numberOf = [&](const char* name, int otherwise) {
        const QString value = valueOf(name);
        return value.isEmpty() ? otherwise : value.toInt();
    };
    const QString layer = valueOf("--serve");
    const int port = numberOf("--port", 0);
    const int workers = std::max(1, numberOf("--workers", ExportService::DEFAULT_THREADS));

    exportservice::ExportStore store(exportservice::StoreAddress::sqlite(valueOf("--db")));
    if (const Status opened = store.open(); !opened.ok()) {
        err << opened.reason() << Qt::endl;
        return 1;
    }
    ExportService service(store);
#ifdef WENDRA_DICTIONARY_FILE
    exportservice::DictionaryLookup dictionary(QStringLiteral(WENDRA_DICTIONARY_FILE));
    if (dictionary.open().ok())
        service.setDictionary(&dictionary);
#endif
    service.setThreadCount(workers);
    service.setIoThreadCount(numberOf("--io-threads", ExportService::DEFAULT_IO_THREADS));
    service.setPublicBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    MhdFrontEnd front(service.TEST_routes(), ExportService::DEFAULT_MEMORY_BUDGET);
    std::thread serving;
    if (layer == QLatin1String("mhd")) {
        if (!front.start(port, workers, exportservice::ConnectionLimits {})) {
            err << "libmicrohttpd did not start on port " << port << Qt::endl;
            return 1;
        }
    } else {
        if (!service.bind("127.0.0.1", port)) {
            err << "cannot listen on port " << port << Qt::endl;
            return 1;
        }
        serving = std::thread([&service] { service.listen(); });
    }
    QTextStream(stdout) << layer << " listening on " << port << Qt::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    service.stop();
    if (serving.joinable())
        serving.join();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains(QLatin1String("--serve")))
        return serve(arguments);
    return drive(settingsOf(arguments));
}
