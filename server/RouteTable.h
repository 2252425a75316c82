#pragma once

#include "HttpExchange.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace exportservice {

// Which handler answers a method and path. A pattern is a path, or a path with one "*"
// that stands for one segment (no "/"): "/export/*" or "/export/*.csv". An exact pattern
// wins over one with "*", and a longer literal part over a shorter one. A GET route also
// answers HEAD.
class RouteTable {
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    // An answer from memory alone, or none when the handler's work is needed.
    using QuickHandler = std::function<std::optional<HttpAnswer>(const HttpRequest&)>;

    struct Route {
        std::string method;
        std::string pattern;
        // The largest body the route reads; 0: it takes none.
        std::size_t maxBody = 0;
        // What the route's work holds per body byte, at most, while it runs (the body
        // itself included): an accepted body takes this much of the memory budget.
        std::size_t memoryPerBodyByte = 1;
        Handler handler;
        // Tried first, on the I/O thread, so it must never wait (no database work, no
        // rendering); what it answers saves the hand-over to a worker and back.
        QuickHandler quick = {};
    };

    struct Match {
        // Null when no route has the path.
        const Route* route = nullptr;
        std::string capture;
        // The methods the path has, for a 405's Allow ("GET, POST"); empty when it has
        // none.
        std::string allowed;
    };

    void add(Route route) { _routes.push_back(std::move(route)); }
    // The route for method and path; when the path has routes but none for method, route
    // is null and allowed names theirs.
    Match find(const std::string& method, const std::string& path) const;
    // The largest body any route takes.
    std::size_t largestBody() const;

private:
    std::vector<Route> _routes;
};

} // namespace exportservice
