#include "ExportToken.h"
#include "support/AppUpload.h"
#include "support/RunningService.h"
#include "support/ServiceCalls.h"
#include "support/TestStores.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Answered {
    std::string path;
    QString marker;
};

// An upload whose words are all its own: one bookmark and one history record named by
// marker.
QByteArray uploadOf(const QString& marker)
{
    return appupload::exportBody({ appupload::record(1, marker + QStringLiteral("-b")) },
        { appupload::record(2, marker + QStringLiteral("-h")) });
}

// Every answered link serves its own two words and no word of another upload.
void expectEachPageHoldsItsOwnWords(const RunningService& running,
    const std::vector<Answered>& answered, const QString& markerStart)
{
    std::set<std::string> paths;
    auto client = running.client();
    for (const Answered& a : answered) {
        EXPECT_TRUE(paths.insert(a.path).second) << "link answered twice: " << a.path;
        const auto page = client.Get(a.path);
        ASSERT_TRUE(page) << a.path;
        ASSERT_EQ(page->status, 200) << a.path;
        const QString html = QString::fromStdString(page->body);
        EXPECT_TRUE(html.contains(a.marker + QStringLiteral("-b<"))) << a.path;
        EXPECT_TRUE(html.contains(a.marker + QStringLiteral("-h<"))) << a.path;
        EXPECT_EQ(html.count(markerStart), 2) << a.path;
    }
}

// Tokens that collide on purpose: on each serving thread, every other draw is the token of
// an export already answered; the draws between are fresh, so an upload needs two at most.
class CollidingTokens {
public:
    QString next()
    {
        thread_local bool reuse = false;
        reuse = !reuse;
        std::lock_guard<std::mutex> locker(_lock);
        ++_draws;
        if (reuse && !_answered.isEmpty())
            return _answered.last();
        return exportservice::ExportToken::generate();
    }
    void answered(const std::string& path)
    {
        std::lock_guard<std::mutex> locker(_lock);
        _answered.append(QString::fromStdString(path).section(QLatin1Char('/'), -1));
    }
    int draws()
    {
        std::lock_guard<std::mutex> locker(_lock);
        return _draws;
    }

private:
    std::mutex _lock;
    QStringList _answered;
    int _draws = 0;
};

// Uploads in a loop on a few threads until told to stop, keeping what was answered.
class Uploaders {
public:
    Uploaders(const RunningService& running, int threads)
    {
        for (int t = 0; t < threads; ++t)
            _threads.emplace_back([this, &running, t] { upload(running, t); });
    }
    ~Uploaders() { stop(); }

    // Returns once at least n uploads were answered in all, or after a minute.
    void waitForAnswers(size_t n)
    {
        std::unique_lock<std::mutex> locker(_lock);
        _changed.wait_for(locker, std::chrono::minutes(1), [&] { return _answered.size() >= n; });
    }
    size_t answeredCount()
    {
        std::lock_guard<std::mutex> locker(_lock);
        return _answered.size();
    }
    std::vector<Answered> stop()
    {
        _stop = true;
        for (auto& thread : _threads) {
            if (thread.joinable())
                thread.join();
        }
        return _answered;
    }

private:
    void upload(const RunningService& running, int index)
    {
        for (int n = 0; !_stop; ++n) {
            const QString marker = QStringLiteral("mark-%1-%2").arg(index).arg(n);
            // A refused connection while the service restarts is expected; a link
            // answered is a promise.
            const auto result = postExport(running, uploadOf(marker));
            if (!result || result->status != 200)
                continue;
            const auto answer
                = QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
            std::lock_guard<std::mutex> locker(_lock);
            _answered.push_back({ pathOf(answer), marker });
            _changed.notify_all();
        }
    }

    std::atomic<bool> _stop { false };
    std::mutex _lock;
    std::condition_variable _changed;
    std::vector<Answered> _answered;
    std::vector<std::thread> _threads;
};

class ExportConcurrencyTest : public StoreTest { };

} // namespace

TEST_P(ExportConcurrencyTest, uploadsAtOnceNeverShareATokenOrEachOthersWords)
{
    RunningService running(address());
    CollidingTokens tokens;
    running.service().setTokenSource([&tokens] { return tokens.next(); });
    constexpr int THREADS = 8;
    constexpr int EACH = 10;
    std::vector<std::vector<Answered>> answered(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&running, &answered, &tokens, t] {
            for (int n = 0; n < EACH; ++n) {
                const QString marker = QStringLiteral("mark-%1-%2").arg(t).arg(n);
                const QJsonObject answer = answerOf(postExport(running, uploadOf(marker)));
                answered[size_t(t)].push_back({ pathOf(answer), marker });
                tokens.answered(pathOf(answer));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::vector<Answered> all;
    for (const auto& some : answered)
        all.insert(all.end(), some.begin(), some.end());
    ASSERT_EQ(all.size(), size_t(THREADS * EACH));
    // Taken tokens were drawn and passed over, not answered.
    EXPECT_GT(tokens.draws(), THREADS * EACH);
    expectEachPageHoldsItsOwnWords(running, all, QStringLiteral("mark-"));
    EXPECT_EQ(running.storedExports(), THREADS * EACH);
}

TEST_P(ExportConcurrencyTest, aRestartMidRunKeepsEveryAnsweredExport)
{
    RunningService running(address());
    Uploaders uploaders(running, 4);
    uploaders.waitForAnswers(20);
    running.restart();
    const size_t beforeRestart = uploaders.answeredCount();
    uploaders.waitForAnswers(beforeRestart + 20);
    const std::vector<Answered> answered = uploaders.stop();
    ASSERT_GE(answered.size(), beforeRestart + 20);
    expectEachPageHoldsItsOwnWords(running, answered, QStringLiteral("mark-"));
    // An upload cut off by the restart may be stored without its answer arriving.
    EXPECT_GE(running.storedExports(), int(answered.size()));
}

INSTANTIATE_FOR_EVERY_STORE(ExportConcurrencyTest);
