// The drawing thread of the live view and the fan-out of its pictures and states.
#include "live_feed.h"

#include "host/render/frame_encoding.h"
#include "host/render/panel_renderer.h"

namespace {

// The state as compared between pushes: its clock moves on every frame, shown or not.
nlohmann::json without_clock(const nlohmann::json& state) {
    nlohmann::json rest = state;
    if (rest.is_object()) {
        rest.erase("time_ms");
        rest.erase("frame");
    }
    return rest;
}

void destroy_surface(cairo_surface_t* surface) { cairo_surface_destroy(surface); }

}  // namespace

LiveFeed::LiveFeed() : drawing_([this] { draw_loop(); }) {}

LiveFeed::~LiveFeed() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    drawing_.join();
}

void LiveFeed::post(LiveUpdate update) {
    std::string text = update.state.dump();
    {
        std::lock_guard lock(mutex_);
        latest_frame_ = update.frame;
        if (update.scene) latest_scene_ = std::move(update.scene);
        latest_state_ = std::move(update.state);
        latest_state_text_ = std::move(text);
        state_pending_ = true;
    }
    wake_.notify_all();
}

std::string LiveFeed::state_text() const {
    std::lock_guard lock(mutex_);
    return latest_state_text_;
}

bool LiveFeed::drawing_due() const {
    bool scene_new = latest_scene_ != nullptr && latest_scene_ != drawn_scene_;
    if (picture_requests_ > 0 && scene_new) return true;
    return !subscribers_.empty() && (scene_new || state_pending_);
}

void LiveFeed::draw_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || drawing_due(); });
        if (stopping_) return;
        bool scene_new = latest_scene_ != nullptr && latest_scene_ != drawn_scene_;
        if (scene_new && picture_requests_ == 0) {
            auto ready_at = last_picture_at_ + MIN_PICTURE_INTERVAL;
            wake_.wait_until(lock, ready_at, [this] { return stopping_ || picture_requests_ > 0; });
            if (stopping_) return;
        }
        std::shared_ptr<const PanelScene> scene = latest_scene_;
        std::shared_ptr<const PanelScene> drawn = drawn_scene_;
        int64_t frame = latest_frame_;
        lock.unlock();

        // Scenes are never changed once handed on: compared and drawn without the lock.
        LivePicture drew;
        if (scene != nullptr && scene != drawn && (drawn == nullptr || !same_scene(*scene, *drawn))) {
            drew.image.reset(render_panel(renderer_, *scene), destroy_surface);
            drew.jpeg = std::make_shared<const std::vector<uint8_t>>(encode_jpeg(drew.image.get(), LIVE_JPEG_QUALITY));
            drew.frame = frame;
        }

        lock.lock();
        drawn_scene_ = scene;
        if (drew.image) {
            drew.number = picture_.number + 1;
            picture_ = std::move(drew);
            last_picture_at_ = std::chrono::steady_clock::now();
            ++counts_.pictures_drawn;
        }
        picture_drawn_.notify_all();
        bool state_changed = false;
        if (state_pending_) {
            nlohmann::json comparable = without_clock(latest_state_);
            state_changed = comparable != published_state_;
            if (state_changed) published_state_ = std::move(comparable);
            state_pending_ = false;
        }
        bool image_new = picture_.image != nullptr &&
                         (last_image_message_ == nullptr || picture_.number != picture_number_sent_);
        if (image_new || state_changed) publish(image_new);
    }
}

std::shared_ptr<const LiveMessage> LiveFeed::message(bool with_image) const {
    nlohmann::json header = {{"message", next_message_}, {"frame", latest_frame_}, {"picture", picture_.number},
                             {"image", with_image}, {"state", latest_state_}};
    std::string json = header.dump();
    auto out = std::make_shared<LiveMessage>();
    out->number = next_message_;
    out->has_image = with_image;
    uint32_t length = uint32_t(json.size());
    for (int shift = 0; shift < 32; shift += 8) out->bytes.push_back(char((length >> shift) & 0xFF));
    out->bytes += json;
    if (with_image) out->bytes.append(reinterpret_cast<const char*>(picture_.jpeg->data()), picture_.jpeg->size());
    return out;
}

void LiveFeed::publish(bool with_image) {
    auto sent = message(with_image);
    ++next_message_;
    ++counts_.messages_published;
    if (with_image) {
        last_image_message_ = sent;
        picture_number_sent_ = picture_.number;
        last_state_message_ = nullptr;
    } else {
        last_state_message_ = sent;
    }
    for (auto& [id, subscriber] : subscribers_) subscriber(sent);
}

LivePicture LiveFeed::picture() {
    std::unique_lock lock(mutex_);
    auto wanted = latest_scene_;
    if (wanted != nullptr && wanted != drawn_scene_) {
        ++picture_requests_;
        wake_.notify_all();
        picture_drawn_.wait(lock, [&] { return stopping_ || drawn_scene_ == wanted || (latest_scene_ != wanted && drawn_scene_ == latest_scene_); });
        --picture_requests_;
    }
    return picture_;
}

uint64_t LiveFeed::subscribe(Subscriber subscriber) {
    std::lock_guard lock(mutex_);
    if (last_image_message_) subscriber(last_image_message_);
    if (last_state_message_) subscriber(last_state_message_);
    uint64_t id = next_subscriber_++;
    subscribers_.emplace(id, std::move(subscriber));
    wake_.notify_all();
    return id;
}

void LiveFeed::unsubscribe(uint64_t id) {
    std::lock_guard lock(mutex_);
    subscribers_.erase(id);
}

void LiveFeed::unsubscribe_all() {
    std::lock_guard lock(mutex_);
    subscribers_.clear();
}

LiveFeed::Counts LiveFeed::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}
