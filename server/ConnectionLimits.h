#pragma once

#include <chrono>

namespace exportservice {

// How long the service waits for a client, and how many it serves at once. A client that
// is slower than these loses its connection; the others are not held up by it.
struct ConnectionLimits {
    // A connection that sends nothing for this long, inside a request or between two, is
    // closed.
    std::chrono::milliseconds idleTimeout { 5000 };
    // A request must have arrived whole this long after its first byte; the app's largest
    // upload needs a few seconds on a slow mobile link.
    std::chrono::milliseconds requestTimeout { 60000 };
    // An answer that the client does not take within this is dropped with its connection.
    std::chrono::milliseconds writeTimeout { 5000 };
    // Connections served at once; a further one waits until one of these ends.
    int connections = 64;
};

} // namespace exportservice
