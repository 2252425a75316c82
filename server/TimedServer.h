#pragma once

#include "ConnectionLimits.h"

#include <httplib.h>

namespace exportservice {

// An HTTP server whose connections keep to ConnectionLimits. The library alone waits its
// read time-out for every byte anew, so a client that trickles a byte at a time holds a
// worker for as long as it likes; here each request must arrive whole in time. An answer
// marked "Connection: close" ends its connection after the answer, and what the client
// still sends is read and dropped for a moment, so that a client still sending an
// unwanted body sees the answer rather than a reset.
//
// The server's logger is its own: set_logger() must not be called on it.
class TimedServer : public httplib::Server {
public:
    TimedServer();

    // Takes effect on the next listen().
    void setLimits(const ConnectionLimits& limits);

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits _limits;
};

} // namespace exportservice
