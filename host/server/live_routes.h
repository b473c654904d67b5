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
    // One answer each; body is the request's, for those that take one.
    LiveReply page(const std::string& body);
    LiveReply sound_module(const std::string& body);  // the page's synthesiser, /sound.js
    LiveReply map_module(const std::string& body);    // the page's moving map, /map.js
    LiveReply map(const std::string& body);           // the map's fixed part, /map
    LiveReply state(const std::string& body);
    LiveReply areas(const std::string& body);
    LiveReply gliders(const std::string& body);
    LiveReply favicon(const std::string& body);
    LiveReply picture(const std::string& body);  // the newest frame, JPEG
    LiveReply mouse(const std::string& body);
    LiveReply control(const std::string& body);
    LiveReply snapshot(const std::string& body);  // the newest frame to a PNG file

    LiveSession& session_;
    LiveFeed& feed_;
    SnapshotFolder& snapshots_;
};
