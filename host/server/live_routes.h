// What the live view answers to each request, apart from how it travels: the page, the
// state, the newest picture, the mouse areas, and the requests that click, steer and
// take snapshots. A bad request gets a 4xx answer and changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "live_feed.h"
#include "live_session.h"
#include "snapshot_folder.h"

struct LiveReply {
    unsigned status = 200;
    std::string content_type = "text/plain; charset=utf-8";
    std::string body;
    bool cacheable = false;  // else "Cache-Control: no-store"
};

class LiveRoutes {
public:
    // The largest request body the routes take.
    static constexpr size_t MAX_BODY_BYTES = 16 * 1024;

    LiveRoutes(LiveSession& session, LiveFeed& feed, SnapshotFolder& snapshots)
        : session_(session), feed_(feed), snapshots_(snapshots) {}

    // target: the path, with any query string after it.
    LiveReply answer(std::string_view method, std::string_view target, const std::string& body);

private:
    LiveSession& session_;
    LiveFeed& feed_;
    SnapshotFolder& snapshots_;
};
