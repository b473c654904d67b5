// The live view's network side, on Boost.Beast: HTTP requests answered by the routes, and
// /live, a WebSocket on which the feed pushes every new picture and state. Asynchronous,
// so that a slow client holds a little memory and no worker: each request must arrive
// whole within a deadline, and connections beyond a bound are closed at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include "live_feed.h"
#include "live_routes.h"

struct ServerLimits {
    // From a connection's opening, or the previous answer, to the last byte of a request.
    std::chrono::milliseconds request_deadline{5000};
    size_t max_connections = 1000;
    int threads = 2;
};

class LiveServer {
public:
    explicit LiveServer(LiveFeed& feed, ServerLimits limits = {});
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    // Listens on host:port, which no other socket may share. Port 0 takes a free one.
    // Returns the port; throws HostError naming host and port when it cannot listen.
    int listen(const std::string& host, int port);
    // Serves the routes until stop() or one of the signals arrives.
    void run(LiveRoutes& routes, std::initializer_list<int> stop_signals = {});
    // From any thread.
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
