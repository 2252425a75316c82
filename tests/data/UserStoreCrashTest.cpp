#include "data/UserData.h"
#include "storecrash/WriteStream.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

namespace {

using writestream::Kind;

// What the store must hold after a run of the stream: word id -> the write that stored it.
struct StoreState {
    std::map<qint64, qint64> history;
    std::map<qint64, qint64> bookmarks;

    bool operator==(const StoreState& other) const
    {
        return history == other.history && bookmarks == other.bookmarks;
    }

    // Write k as UserData makes it: the history renews a known word, adds a new one
    // while there is room, else gives the oldest word's place to it.
    void apply(qint64 k)
    {
        const writestream::Write write = writestream::writeAt(k);
        switch (write.kind) {
        case Kind::AddHistory:
            if (history.count(write.id) == 0
                && qsizetype(history.size()) >= UserData::HISTORY_LIMIT) {
                auto oldest = history.begin();
                for (auto it = history.begin(); it != history.end(); ++it) {
                    if (it->second < oldest->second)
                        oldest = it;
                }
                history.erase(oldest);
            }
            history[write.id] = k;
            break;
        case Kind::RemoveHistory:
            history.erase(write.id);
            break;
        case Kind::AddBookmark:
            bookmarks.emplace(write.id, k);
            break;
        case Kind::RemoveBookmark:
            bookmarks.erase(write.id);
            break;
        }
    }
};

std::ostream& operator<<(std::ostream& out, const StoreState& state)
{
    return out << state.history.size() << " history words, " << state.bookmarks.size()
               << " bookmarks";
}

// The file as the next start would find it, read over a connection of its own.
struct FileCheck {
    QString integrity;
    qsizetype historyRows = 0;
    StoreState state;
};

FileCheck checkFile(const QString& path)
{
    FileCheck check;
    const QString name = QStringLiteral("crash-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return check;
        QSqlQuery integrity(QStringLiteral("PRAGMA integrity_check"), db);
        if (integrity.next())
            check.integrity = integrity.value(0).toString();
        const auto read = [&](const char* table, std::map<qint64, qint64>& rows) {
            QSqlQuery query(QStringLiteral("SELECT word_id, data FROM %1").arg(table), db);
            while (query.next()) {
                const QJsonObject data
                    = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
                rows[query.value(0).toLongLong()] = data.value("write").toInteger(-1);
            }
        };
        read("history", check.state.history);
        read("bookmarks", check.state.bookmarks);
        check.historyRows = qsizetype(check.state.history.size());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

// Runs the child over the stream from `first`; after `reportsBeforeKill` reported
// writes (and a moment more or less) kills it. The written numbers it reported, in order.
QList<qint64> runChild(const QString& documents, qint64 first, int reportsBeforeKill,
    qint64 end = -1, bool* storeFailed = nullptr)
{
    QProcess child;
    QStringList arguments { documents, QString::number(first) };
    if (end >= 0)
        arguments << QString::number(end);
    child.start(QStringLiteral(WENDRA_USER_STORE_WRITER), arguments);
    EXPECT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
    QList<qint64> reported;
    QByteArray pending;
    const auto take = [&] {
        pending += child.readAllStandardOutput();
        qsizetype newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            if (line == "error" && storeFailed)
                *storeFailed = true;
            else
                reported.append(line.toLongLong());
        }
    };
    if (end < 0) {
        while (reported.size() < reportsBeforeKill && child.state() == QProcess::Running) {
            child.waitForReadyRead(30000);
            take();
        }
        // Lands before, inside or after the next write; which one does not matter.
        QThread::usleep(QRandomGenerator::global()->bounded(300));
        child.kill();
    }
    child.waitForFinished(30000);
    take();
    return reported;
}

// A SIGKILL at any moment of a stream of history and bookmark writes: the file stays a
// sound database holding exactly the writes that returned (and perhaps the one under
// way), and the history never outgrows its limit.
TEST(UserStoreCrashTest, AKilledWriterLosesNoWriteThatReturned)
{
    constexpr int KILLS = 220;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("BrimselWendra/data"));

    // The history nearly full before the first kill.
    StoreState expected;
    bool storeFailed = false;
    const QList<qint64> prefill = runChild(dir.path(), 0, 0, writestream::PREFILL, &storeFailed);
    ASSERT_EQ(prefill.size(), writestream::PREFILL);
    for (qint64 k = 0; k < writestream::PREFILL; ++k)
        expected.apply(k);
    qint64 next = writestream::PREFILL;

    int landedUnreported = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE(kill);
        const int reportsBeforeKill = QRandomGenerator::global()->bounded(25);
        const QList<qint64> reported
            = runChild(dir.path(), next, reportsBeforeKill, -1, &storeFailed);
        ASSERT_FALSE(storeFailed) << "the store gave up its file after a kill";
        for (qint64 k : reported) {
            ASSERT_EQ(k, next) << "writes are reported in stream order";
            expected.apply(next++);
        }
        // The write under way when the kill came either landed whole or not at all.
        StoreState withNext = expected;
        withNext.apply(next);

        const FileCheck check = checkFile(file);
        ASSERT_EQ(check.integrity, QStringLiteral("ok"));
        ASSERT_LE(check.historyRows, UserData::HISTORY_LIMIT);
        if (check.state == withNext && !(withNext == expected)) {
            expected = withNext;
            ++next;
            ++landedUnreported;
            continue;
        }
        ASSERT_EQ(check.state, expected) << "after write " << next - 1;
    }
    EXPECT_GT(next, writestream::PREFILL + KILLS) << "the children wrote hardly anything";
    RecordProperty("writes", int(next));
    RecordProperty("landedUnreported", landedUnreported);
}

} // namespace
