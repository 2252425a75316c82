#pragma once

#include "platform/desktop/UniqueFd.h"

#include <QList>
#include <QObject>
#include <memory>

class HandoverConnection;
class QSocketNotifier;

// One running app per user store. The first process to claim a store listens on a
// local socket named after it, in the abstract namespace, so that the name dies with
// its process however that ends (a killed holder leaves nothing to take over); a later
// launch on that store hands its word to the holder instead of starting, and the
// holder reports it with wordHanded(). The exchange is one line each way on a Unix
// stream socket: the word and a line feed, then "ok\n". At most MAX_OPEN_CONNECTIONS
// launches are heard at a time; a further one closes the one that came first, so that
// connections that never end their line cannot wedge the holder.
class InstanceLock : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Held, // this process runs the store now
        HandedOver, // another process runs it and took the word
        Unanswered, // another process holds the store but did not answer
    };
    static constexpr int ANSWER_TIMEOUT_MS = 3000;
    static constexpr int MAX_OPEN_CONNECTIONS = 8;

    // `storeDir` names the store (the folder its file lives in).
    explicit InstanceLock(const QString& storeDir, QObject* parent = nullptr);
    ~InstanceLock() override;

    // Holds the store, or hands `word` (may be empty) to the process that does. Waits
    // up to ANSWER_TIMEOUT_MS for that process's answer.
    Claim claim(const QString& word);

    // The socket name of a store.
    static QString nameFor(const QString& storeDir);

signals:
    // A later launch on the store, with the word it was given ("" for none).
    void wordHanded(const QString& word);

private:
    bool listen();
    Claim handOver(const QString& word) const;
    void onConnection();
    void forget(HandoverConnection* connection);

    QString _name;
    UniqueFd _listener;
    std::unique_ptr<QSocketNotifier> _notifier; // after the socket: goes first
    QList<HandoverConnection*> _connections; // children, oldest first
};
