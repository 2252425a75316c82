#include "ExportStore.h"

#include "ExportRequest.h"
#include "support/AppUpload.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using exportservice::ExportRequest;
using exportservice::ExportStore;

namespace {

ExportRequest requestOf(const QJsonArray& bookmarks, const QJsonArray& history, qint64 time)
{
    ExportRequest request;
    request.bookmarks = bookmarks;
    request.history = history;
    request.time = time;
    return request;
}

} // namespace

TEST(ExportStore, keepsAnExportInItsFileAcrossOpenings)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a/b/exports.db");
    const QJsonArray bookmarks { appupload::record(1, QStringLiteral("åsna")),
        appupload::record(2, "dog", "en") };
    const QJsonArray history { appupload::record(3, "<b>") };
    {
        ExportStore store(path);
        QString error;
        ASSERT_TRUE(store.open(&error)) << error.toStdString();
        ASSERT_TRUE(store.save("token-1", requestOf(bookmarks, history, 1700000000), 1700000042));
    }
    ExportStore reopened(path);
    QString error;
    ASSERT_TRUE(reopened.open(&error)) << error.toStdString();
    const auto stored = reopened.find("token-1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bookmarks, bookmarks);
    EXPECT_EQ(stored->history, history);
    EXPECT_EQ(stored->timestamp, 1700000042);
    EXPECT_EQ(stored->sentTime, 1700000000);
    EXPECT_FALSE(reopened.find("token-2").has_value());
}

TEST(ExportStore, refusesATakenTokenAndKeepsTheFirst)
{
    QTemporaryDir folder;
    ExportStore store(folder.filePath("exports.db"));
    QString error;
    ASSERT_TRUE(store.open(&error));
    ASSERT_TRUE(store.save("t", requestOf({ appupload::record(1, "first") }, {}, 1), 10));
    EXPECT_FALSE(store.save("t", requestOf({ appupload::record(2, "second") }, {}, 2), 20));
    const auto stored = store.find("t");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bookmarks, QJsonArray { appupload::record(1, "first") });
    EXPECT_EQ(stored->timestamp, 10);
}

TEST(ExportStore, saysWhyItCannotOpen)
{
    QTemporaryDir folder;
    // A file where the folder should be.
    QFile blocker(folder.filePath("taken"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportStore store(folder.filePath("taken/exports.db"));
    QString error;
    EXPECT_FALSE(store.open(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(store.save("t", requestOf({}, {}, 1), 1));
    EXPECT_FALSE(store.find("t").has_value());
}

TEST(ExportStore, takesSavesFromManyThreadsAtOnce)
{
    QTemporaryDir folder;
    ExportStore store(folder.filePath("exports.db"));
    QString error;
    ASSERT_TRUE(store.open(&error));
    constexpr int THREADS = 8;
    constexpr int EACH = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures { 0 };
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&store, &failures, t] {
            for (int i = 0; i < EACH; ++i) {
                const QString token = QStringLiteral("%1-%2").arg(t).arg(i);
                if (!store.save(token, requestOf({ appupload::record(i, token) }, {}, t), i))
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < EACH; ++i) {
            const QString token = QStringLiteral("%1-%2").arg(t).arg(i);
            const auto stored = store.find(token);
            ASSERT_TRUE(stored.has_value()) << token.toStdString();
            EXPECT_EQ(stored->bookmarks.at(0).toObject().value("value").toString(), token);
        }
    }
}
