// The export service under load: a second process that starts wendra-export-service on a
// free loopback port over a fresh store, then posts exports of the app's exact layout from
// N threads, each over one kept-alive connection, bounded by time and by count. Every
// answered link is fetched afterwards: a link whose page does not show its words is lost.
// Prints exports per second and the latency percentiles of the posts.
//
// Run (not part of the suite):
//   build/bench/export_load_bench [--threads 8] [--seconds 10] [--records 500] [--max N]
#include "support/BenchStats.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QByteArray BOUNDARY = QByteArrayLiteral("lkjhgfdsapoiuytrewqmnbvcxyabcdeu");

struct Settings {
    int threads = 8;
    double seconds = 10;
    int records = 500;
    long maxExports = 1000000;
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

// A port nobody listens on now; the service takes it a moment later.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Half bookmarks, half history, records as the search page stores them; the marker is a
// headword found in no other export.
QByteArray uploadBody(int records, const QString& marker)
{
    QJsonArray bookmarks;
    QJsonArray history;
    for (int i = 0; i < records; ++i) {
        const QString word = i == 0 ? marker : QStringLiteral("ord%1ning").arg(i);
        const QJsonObject record { { "id", 100000 + i },
            { "word_ids", QStringLiteral("%1,%2").arg(i).arg(i + 7) }, { "value", word },
            { "lang", i % 3 ? "sv" : "en" }, { "cached_value", word } };
        (i % 2 ? history : bookmarks).append(record);
    }
    QByteArray body;
    const auto part = [&body](const QByteArray& name, const QByteArray& value) {
        body += "--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"" + name
            + "\"\r\n\r\n" + value + "\r\n";
    };
    part("bookmarks", QJsonDocument(bookmarks).toJson(QJsonDocument::Compact));
    part("history", QJsonDocument(history).toJson(QJsonDocument::Compact));
    part("time", "1700000000");
    return body + "--" + BOUNDARY + "--";
}

void post(int port, const Settings& settings, int index, std::atomic<long>& budget,
    std::chrono::steady_clock::time_point deadline, ThreadResult& result)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    const httplib::Headers headers { { "Cache-Control", "no-cache" } };
    const std::string contentType = "multipart/form-data; boundary=" + BOUNDARY.toStdString();
    for (long n = 0; std::chrono::steady_clock::now() < deadline && budget-- > 0; ++n) {
        const std::string marker = QStringLiteral("märke-%1-%2").arg(index).arg(n).toStdString();
        const std::string body
            = uploadBody(settings.records, QString::fromStdString(marker)).toStdString();
        const Stopwatch stopwatch;
        const auto answer = client.Post("/createExport", headers, body, contentType.c_str());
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

// Fetches every answered link; the number whose page lacks its marker.
long lostExports(int port, const std::vector<ThreadResult>& results)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    long lost = 0;
    for (const ThreadResult& result : results) {
        for (const Sent& sent : result.sent) {
            const auto page = client.Get(sent.path);
            if (!page || page->status != 200 || page->body.find(sent.marker) == std::string::npos)
                ++lost;
        }
    }
    return lost;
}

Settings settingsOf(const QStringList& arguments)
{
    Settings settings;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        const QString& value = arguments[i + 1];
        if (name == QLatin1String("--threads"))
            settings.threads = value.toInt();
        else if (name == QLatin1String("--seconds"))
            settings.seconds = value.toDouble();
        else if (name == QLatin1String("--records"))
            settings.records = value.toInt();
        else if (name == QLatin1String("--max"))
            settings.maxExports = value.toLong();
    }
    return settings;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const Settings settings = settingsOf(app.arguments());

    QTemporaryDir folder;
    const int port = freeLoopbackPort();
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QStringLiteral(WENDRA_EXPORT_SERVICE_PATH),
        { "--port", QString::number(port), "--db", folder.filePath("exports.db") });
    // It prints its first line once it listens.
    if (!service.waitForReadyRead(10000)) {
        out << "the service did not start" << Qt::endl;
        return 1;
    }

    std::atomic<long> budget { settings.maxExports };
    std::vector<ThreadResult> results(size_t(settings.threads));
    std::vector<std::thread> threads;
    const Stopwatch wall;
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(qint64(settings.seconds * 1000));
    for (int t = 0; t < settings.threads; ++t)
        threads.emplace_back(post, port, std::cref(settings), t, std::ref(budget), deadline,
            std::ref(results[size_t(t)]));
    for (auto& thread : threads)
        thread.join();
    const double seconds = wall.elapsedMs() / 1000;

    std::vector<double> latencies;
    long failures = 0;
    for (const ThreadResult& result : results) {
        latencies.insert(latencies.end(), result.latenciesMs.begin(), result.latenciesMs.end());
        failures += result.failures;
    }
    const long lost = lostExports(port, results);
    service.terminate();
    service.waitForFinished(10000);

    const double bodyKb = double(uploadBody(settings.records, "x").size()) / 1024;
    out << QStringLiteral("threads %1, %2 records a body (%3 KiB), %4 s\n")
               .arg(settings.threads)
               .arg(settings.records)
               .arg(bodyKb, 0, 'f', 1)
               .arg(seconds, 0, 'f', 2);
    out << QStringLiteral("exports answered %1, failed %2, lost %3\n")
               .arg(latencies.size())
               .arg(failures)
               .arg(lost);
    out << QStringLiteral("exports/s %1\n").arg(double(latencies.size()) / seconds, 0, 'f', 1);
    out << QStringLiteral("latency ms: p50 %1, p99 %2, max %3\n")
               .arg(percentile(latencies, 50), 0, 'f', 2)
               .arg(percentile(latencies, 99), 0, 'f', 2)
               .arg(percentile(latencies, 100), 0, 'f', 2);
    return failures == 0 && lost == 0 ? 0 : 1;
}
