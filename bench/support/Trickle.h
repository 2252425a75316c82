#pragma once

#include "support/ExportUpload.h"
#include "support/Periodic.h"

#include "RawConnection.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// Connections that send a request's head a byte every 2 s, each connecting again whenever
// the server drops it, until destroyed.
class Trickle {
public:
    Trickle(int port, int count)
        : _head("POST /createExport HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
            + QByteArray::fromStdString(exportupload::contentType())
            + "\r\nContent-Length: 100000\r\n\r\n")
        , _sent(static_cast<size_t>(count), 0)
    {
        for (int i = 0; i < count; ++i)
            _connections.push_back(std::make_unique<RawConnection>(port));
        _ticks.emplace(std::chrono::seconds(2), [this, port] { sendByte(port); });
    }
    long reconnections() const { return _reconnections; }

private:
    void sendByte(int port)
    {
        for (size_t i = 0; i < _connections.size(); ++i) {
            const char byte = _head.at(_sent[i] % _head.size());
            if (_connections[i]->isOpen() && _connections[i]->send(QByteArray(1, byte))) {
                ++_sent[i];
                continue;
            }
            _connections[i] = std::make_unique<RawConnection>(port);
            _sent[i] = 0;
            ++_reconnections;
        }
    }

    const QByteArray _head;
    std::vector<std::unique_ptr<RawConnection>> _connections;
    std::vector<int> _sent;
    std::atomic<long> _reconnections { 0 };
    // Last, so that it stops before the connections go.
    std::optional<Periodic> _ticks;
};
