// The live view's frame pipeline: takes what the session hands on, draws and encodes each
// new picture once on a thread of its own, and pushes it with the state to every page
// that watches. Nothing is drawn while no page watches, and nothing is sent when
// nothing changed.
#pragma once

#include <cairo.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/render/gauge_renderer.h"
#include "live_session.h"

// One push to the pages: a 4-byte little-endian length, that many bytes of JSON
// ({"frame", "picture", "image", "state"}), then the JPEG when "image" is true.
struct LiveMessage {
    uint64_t number = 0;    // in the order published
    bool has_image = false;
    std::string bytes;
};

// A drawn picture of the panel: its number counts the pictures drawn, one for each scene
// that differed from the one before.
struct LivePicture {
    uint64_t number = 0;
    int64_t frame = 0;
    std::shared_ptr<cairo_surface_t> image;  // never drawn into again
    std::shared_ptr<const std::vector<uint8_t>> jpeg;
};

class LiveFeed {
public:
    using Subscriber = std::function<void(std::shared_ptr<const LiveMessage>)>;

    // At most this many pictures a second, so that a fast simulation does not draw
    // what no screen can show; the 18 frames of a simulated second pass at 1x.
    static constexpr std::chrono::milliseconds MIN_PICTURE_INTERVAL{25};

    LiveFeed();
    ~LiveFeed();
    LiveFeed(const LiveFeed&) = delete;
    LiveFeed& operator=(const LiveFeed&) = delete;

    // The session's sink: keeps the newest update and wakes the drawing thread. Never waits.
    void post(LiveUpdate update);
    LiveSession::UpdateSink sink() {
        return [this](LiveUpdate update) { post(std::move(update)); };
    }

    // The newest state as JSON text.
    std::string state_text() const;
    // The newest scene drawn: waits while the drawing thread draws it, if it has not yet.
    LivePicture picture();

    // A subscriber is called, on the drawing thread or the caller's, with the newest
    // picture and state at once and then with every change; it must not block. Returns
    // an id for unsubscribe.
    uint64_t subscribe(Subscriber subscriber);
    void unsubscribe(uint64_t id);
    void unsubscribe_all();

    struct Counts {
        uint64_t pictures_drawn = 0;
        uint64_t messages_published = 0;
    };
    Counts counts() const;

private:
    void draw_loop();
    bool drawing_due() const;
    void publish(bool with_image);
    std::shared_ptr<const LiveMessage> message(bool with_image) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable picture_drawn_;
    bool stopping_ = false;
    bool state_pending_ = false;     // a state came that is not yet published
    int picture_requests_ = 0;       // callers of picture() waiting
    int64_t latest_frame_ = 0;
    std::shared_ptr<const PanelScene> latest_scene_;
    nlohmann::json latest_state_;
    std::string latest_state_text_;

    // The drawing thread's, read under the mutex.
    std::shared_ptr<const PanelScene> drawn_scene_;
    LivePicture picture_;
    nlohmann::json published_state_;  // without its clock, to tell a change
    std::chrono::steady_clock::time_point last_picture_at_{};
    uint64_t next_message_ = 1;
    uint64_t picture_number_sent_ = 0;
    std::shared_ptr<const LiveMessage> last_image_message_;
    std::shared_ptr<const LiveMessage> last_state_message_;
    Counts counts_;

    std::map<uint64_t, Subscriber> subscribers_;
    uint64_t next_subscriber_ = 1;
    GaugeRenderer renderer_;  // the drawing thread's alone
    std::thread drawing_;
};
