#include "platform/desktop/InstanceLock.h"

#include "platform/desktop/UniqueFd.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstddef>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

// A store of its own per test, so that nothing else holds it.
class InstanceLockTest : public ::testing::Test {
protected:
    QString store() const { return QDir(documents.path()).filePath("BrimselWendra"); }

    // A connection to the store's name as any launch makes it, raw.
    UniqueFd connectRaw() const
    {
        UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const QByteArray name = InstanceLock::nameFor(store()).toUtf8();
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        EXPECT_EQ(::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
        return socket;
    }

    // Whether the holder has closed `socket`, waiting with the event loop running.
    static bool closedByHolder(const UniqueFd& socket)
    {
        return QTest::qWaitFor(
            [&socket] {
                char byte;
                return ::recv(socket.get(), &byte, 1, MSG_DONTWAIT) == 0;
            },
            10000);
    }

    // A launch on the store from another thread, while this one's event loop serves the
    // holder.
    InstanceLock::Claim launch(const QString& word) const
    {
        auto claim = std::async(std::launch::async, [this, word] {
            InstanceLock later(store());
            return later.claim(word);
        });
        EXPECT_TRUE(QTest::qWaitFor(
            [&claim] {
                return claim.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            },
            10000));
        return claim.get();
    }

    QTemporaryDir documents;
};

// The holder as builds before this one made it, on a thread of its own.
class EarlierHolder : public QThread {
public:
    explicit EarlierHolder(const QString& name)
        : _name(name)
    { }
    ~EarlierHolder() override
    {
        quit();
        wait();
    }

    QString waitForListening() { return _listening.get_future().get(); }
    QString word; // read once the thread has ended

private:
    void run() override
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        const bool listening = server.listen(_name);
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this, &server] {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine())
                    return;
                word = QString::fromUtf8(socket->readLine()).trimmed();
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                quit();
            });
        });
        _listening.set_value(listening ? QString() : server.errorString());
        exec();
    }

    QString _name;
    std::promise<QString> _listening;
};

} // namespace

// A build before this one and this one, either holding the store, hand over to each other.
TEST_F(InstanceLockTest, AnEarlierBuildsLaunchIsHeardByThisHolder)
{
    InstanceLock holder(store());
    ASSERT_EQ(holder.claim({}), InstanceLock::Claim::Held);
    QSignalSpy handed(&holder, &InstanceLock::wordHanded);

    QLocalSocket earlier;
    earlier.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    earlier.connectToServer(InstanceLock::nameFor(store()));
    ASSERT_TRUE(earlier.waitForConnected(10000));
    earlier.write("själv\n");
    ASSERT_TRUE(QTest::qWaitFor([&earlier] { return earlier.canReadLine(); }, 10000));
    EXPECT_EQ(earlier.readLine(), "ok\n");
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toString(), "själv");
}

TEST_F(InstanceLockTest, ThisLaunchHandsItsWordToAnEarlierBuildsHolder)
{
    EarlierHolder earlier(InstanceLock::nameFor(store()));
    earlier.start();
    ASSERT_EQ(earlier.waitForListening(), QString());

    InstanceLock later(store());
    EXPECT_EQ(later.claim("själv"), InstanceLock::Claim::HandedOver);
    ASSERT_TRUE(earlier.wait(10000));
    EXPECT_EQ(earlier.word, "själv");
}

// Launches that never end their line cost the holder a bounded number of connections,
// closed oldest first, and the next real launch is still heard.
TEST_F(InstanceLockTest, LinesTooLongOrNeverEndedAreClosedAndTheNextLaunchIsHeard)
{
    InstanceLock holder(store());
    ASSERT_EQ(holder.claim({}), InstanceLock::Claim::Held);
    QSignalSpy handed(&holder, &InstanceLock::wordHanded);

    const UniqueFd tooLong = connectRaw();
    const QByteArray line(64 * 1024, 'a');
    ASSERT_GT(::send(tooLong.get(), line.constData(), line.size(), MSG_DONTWAIT), 4096);
    EXPECT_TRUE(closedByHolder(tooLong));

    std::vector<UniqueFd> silent;
    for (int i = 0; i <= InstanceLock::MAX_OPEN_CONNECTIONS; ++i)
        silent.push_back(connectRaw());
    ::send(silent.back().get(), "half a wo", 9, 0);
    EXPECT_TRUE(closedByHolder(silent.front()));

    EXPECT_EQ(launch("hus"), InstanceLock::Claim::HandedOver);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toString(), "hus");
    // The newest of the silent ones (its word unfinished) is still open.
    char byte;
    EXPECT_LT(::recv(silent.back().get(), &byte, 1, MSG_DONTWAIT), 0);
}

// A launch that goes before its answer leaves the holder as it was.
TEST_F(InstanceLockTest, ALaunchThatGoesBeforeTheAnswerLeavesTheHolderServing)
{
    InstanceLock holder(store());
    ASSERT_EQ(holder.claim({}), InstanceLock::Claim::Held);
    QSignalSpy handed(&holder, &InstanceLock::wordHanded);
    {
        const UniqueFd gone = connectRaw();
        ASSERT_EQ(::send(gone.get(), "katt\n", 5, 0), 5);
    }
    EXPECT_TRUE(QTest::qWaitFor([&handed] { return handed.count() == 1; }, 10000));
    EXPECT_EQ(launch("hund"), InstanceLock::Claim::HandedOver);
    ASSERT_EQ(handed.count(), 2);
    EXPECT_EQ(handed.at(1).at(0).toString(), "hund");
}
