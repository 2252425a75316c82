#pragma once

#include "platform/desktop/UniqueFd.h"

#include <QByteArray>
#include <QObject>
#include <memory>

class QSocketNotifier;

// One later launch connected to the store's holder: reads its line (the word it hands
// over), answers "ok\n" and closes. A line longer than MAX_LINE_BYTES, an end before
// the line does, or a failed read closes it without an answer.
class HandoverConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_LINE_BYTES = 4096;
    static constexpr char ANSWER[] = "ok\n";

    // Takes over `socket`, a connected non-blocking stream socket.
    HandoverConnection(UniqueFd socket, QObject* parent = nullptr);
    ~HandoverConnection() override;

    // Closes the connection now, unanswered.
    void close();

signals:
    // The line has come, without its line feed and trimmed; the answer is sent.
    void wordReceived(const QString& word);
    // The connection is closed, answered or not; nothing follows.
    void closed();

private:
    void onReadable();

    UniqueFd _socket;
    std::unique_ptr<QSocketNotifier> _notifier; // after the socket: goes first
    QByteArray _line;
};
