#pragma once

#include "ConnectionLimits.h"
#include "MemoryBudget.h"
#include "RouteTable.h"

struct MHD_Daemon;
struct MHD_Connection;

// The service's routes served through libmicrohttpd instead of its own HTTP layer, so the
// two can be measured on the same handlers. MHD's own thread pool polls the connections
// (epoll) and runs the routes on the thread that read the request, which is how the
// library is meant to be used. It keeps the service's body limits and memory budget; the
// head is bounded by MHD's per-connection memory pool, the only bound it has, and the
// waits by its idle time-out.
class MhdFrontEnd {
public:
    MhdFrontEnd(const exportservice::RouteTable& routes, std::size_t memoryBudget);
    ~MhdFrontEnd();
    MhdFrontEnd(const MhdFrontEnd&) = delete;
    MhdFrontEnd& operator=(const MhdFrontEnd&) = delete;

    // Serves on 127.0.0.1:port with that many threads until destroyed; false when MHD
    // would not start.
    bool start(int port, int threads, const exportservice::ConnectionLimits& limits);

private:
    // One request between MHD's calls: its route, its body as it arrives, its share of the
    // budget.
    struct Exchange;
    // MHD's C callbacks, which hand over to the members below.
    struct Callbacks;

    // The first call of a request: true when its route was found and its body admitted;
    // else a refusal is queued.
    bool begin(MHD_Connection* connection, const char* url, const char* method, Exchange& exchange);
    // The last call: the route run and its answer queued.
    void finish(MHD_Connection* connection, Exchange& exchange);

    const exportservice::RouteTable& _routes;
    exportservice::MemoryBudget _budget;
    MHD_Daemon* _daemon = nullptr;
};
