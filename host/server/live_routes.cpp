// Routes of the live view, with the checks that keep bad requests from changing anything.
#include "live_routes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/core/base/host_error.h"
#include "host/render/frame_encoding.h"
#include "host/scenario/glider_choice.h"
#include "host/sim/wind.h"
#include "live_page.h"

namespace {

using nlohmann::json;

// A request the server refuses with 400 and the reason.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json parse_body(const std::string& text) {
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw BadRequest("the body is not a JSON object");
    return body;
}

double number_in(const json& body, const char* key, double low, double high) {
    const json& value = body.at(key);
    if (!value.is_number()) throw BadRequest(std::string(key) + " is not a number");
    double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high)
        throw BadRequest(std::string(key) + " is outside " + json(low).dump() + " .. " + json(high).dump());
    return number;
}

std::optional<double> optional_number(const json& body, const char* key, double low, double high) {
    if (!body.contains(key)) return std::nullopt;
    return number_in(body, key, low, high);
}

// null ends an override; a number sets it.
std::optional<std::optional<double>> override_number(const json& body, const char* key, double low, double high) {
    if (!body.contains(key)) return std::nullopt;
    if (body.at(key).is_null()) return std::optional<double>();
    return std::optional<double>(number_in(body, key, low, high));
}

MouseAction parse_mouse(const json& body, PIXPOINT panel) {
    if (!body.contains("action") || !body.at("action").is_string()) throw BadRequest("action is missing");
    std::string action = body.at("action").get<std::string>();
    if (action == "up") return {MouseAction::UP, {0, 0}};
    if (action != "down" && action != "drag") throw BadRequest("action must be down, drag or up");
    bool down = action == "down";
    // A press lands on the panel; a drag may leave it, but not by more than its size.
    double x = down ? number_in(body, "x", 0, panel.x - 1) : number_in(body, "x", -panel.x, 2.0 * panel.x);
    double y = down ? number_in(body, "y", 0, panel.y - 1) : number_in(body, "y", -panel.y, 2.0 * panel.y);
    return {down ? MouseAction::DOWN : MouseAction::DRAG, {int(x), int(y)}};
}

LiveControls parse_controls(const json& body) {
    LiveControls controls;
    if (body.contains("glider")) {
        if (!body.at("glider").is_string()) throw BadRequest("glider is not a name");
        const std::string glider = body.at("glider").get<std::string>();
        const std::vector<std::string> names = library_glider_names();
        if (!glider.empty() && std::find(names.begin(), names.end(), glider) == names.end())
            throw BadRequest("no glider \"" + glider + "\" in the library");
        controls.glider = glider;
        if (auto ballast = optional_number(body, "ballast_l", 0, 1000)) {
            if (glider.empty() && *ballast > 0) throw BadRequest("ballast_l: the built-in polar takes no water ballast");
            if (!glider.empty()) {
                try {
                    choose_library_glider(glider, *ballast);  // more than it takes, or a polar the computer refuses
                } catch (const HostError& e) {
                    throw BadRequest(std::string("ballast_l: ") + e.what());
                }
            }
            controls.ballast_l = *ballast;
        }
    } else if (body.contains("ballast_l")) {
        throw BadRequest("ballast_l goes with the glider it is for");
    }
    if (body.contains("hands")) {
        if (!body.at("hands").is_boolean()) throw BadRequest("hands is not true or false");
        controls.hands = body.at("hands").get<bool>();
    }
    if (body.contains("stick")) {
        const json& stick = body.at("stick");
        if (!stick.is_object()) throw BadRequest("stick is not an object");
        const auto direction = [&stick](const char* key) {
            if (!stick.contains(key)) return 0;
            const double value = number_in(stick, key, -1, 1);
            if (value != std::floor(value)) throw BadRequest(std::string("stick ") + key + " must be -1, 0 or 1");
            return int(value);
        };
        controls.stick = Stick{direction("bank"), direction("airspeed")};
    }
    if (body.contains("paused")) {
        if (!body.at("paused").is_boolean()) throw BadRequest("paused is not true or false");
        controls.paused = body.at("paused").get<bool>();
    }
    controls.speed = optional_number(body, "speed", 0.05, 64);
    controls.airspeed_kt = override_number(body, "airspeed_kt", -50, 400);
    controls.vertical_speed_ms = override_number(body, "vertical_speed_ms", -50, 50);
    controls.wind_kmh = optional_number(body, "wind_kmh", 0, WIND_SPEED_MAX_KMH);
    controls.wind_from_deg = optional_number(body, "wind_from_deg", 0, 360);
    controls.thermal_strength = optional_number(body, "thermal_strength", 0, 10);
    if (auto units = optional_number(body, "units", 0, 2)) {
        if (*units != std::floor(*units)) throw BadRequest("units must be 0, 1 or 2");
        controls.units = int(*units);
    }
    if (body.contains("failures")) {
        const json& list = body.at("failures");
        if (!list.is_array() || list.size() > 64) throw BadRequest("failures is not a short list of keys");
        std::set<uint32_t> keys;
        for (const json& key : list) {
            if (!key.is_number_unsigned() || key.get<uint64_t>() > 0xFFFFFFFFu) throw BadRequest("a failure key is no number");
            keys.insert(uint32_t(key.get<uint64_t>()));
        }
        controls.failures = keys;
    }
    return controls;
}

LiveReply json_reply(const json& body) { return {200, "application/json", body.dump()}; }

LiveReply refused(unsigned status, const std::string& reason) { return {status, "text/plain; charset=utf-8", reason + "\n"}; }

}  // namespace

LiveReply LiveRoutes::answer(std::string_view method, std::string_view target, const std::string& body) {
    // Every path the view answers, the method it takes (GET answers HEAD too), and what answers it.
    struct Route {
        std::string_view path;
        std::string_view method;
        LiveReply (LiveRoutes::*answer)(const std::string& body);
    };
    static constexpr Route ROUTES[] = {
        {"/", "GET", &LiveRoutes::page},
        {"/sound.js", "GET", &LiveRoutes::sound_module},
        {"/map.js", "GET", &LiveRoutes::map_module},
        {"/map", "GET", &LiveRoutes::map},
        {"/state", "GET", &LiveRoutes::state},
        {"/areas", "GET", &LiveRoutes::areas},
        {"/gliders", "GET", &LiveRoutes::gliders},
        {"/favicon.ico", "GET", &LiveRoutes::favicon},
        {"/frame.jpg", "GET", &LiveRoutes::picture},
        {"/mouse", "POST", &LiveRoutes::mouse},
        {"/control", "POST", &LiveRoutes::control},
        {"/snapshot", "POST", &LiveRoutes::snapshot},
    };
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string_view asked = method == "HEAD" ? "GET" : method;
    try {
        bool known_path = false;
        for (const Route& route : ROUTES) {
            if (route.path != path) continue;
            if (route.method == asked) return (this->*route.answer)(body);
            known_path = true;
        }
        if (known_path) return refused(405, std::string(method) + " is not allowed on " + std::string(path));
        return refused(404, "no such page: " + std::string(path));
    } catch (const BadRequest& e) {
        return refused(400, e.what());
    } catch (const json::exception& e) {
        return refused(400, std::string("bad request: ") + e.what());
    } catch (const SnapshotRefused& e) {
        return refused(429, e.what());
    } catch (const std::exception& e) {
        return refused(500, e.what());
    }
}

LiveReply LiveRoutes::page(const std::string&) { return {200, "text/html; charset=utf-8", live_page_html()}; }

LiveReply LiveRoutes::sound_module(const std::string&) { return {200, "text/javascript; charset=utf-8", live_sound_js()}; }

LiveReply LiveRoutes::map_module(const std::string&) { return {200, "text/javascript; charset=utf-8", live_map_js()}; }

LiveReply LiveRoutes::map(const std::string&) {
    json fixed = session_.map_fixed();
    if (fixed.is_null()) return refused(404, "no flight to map: the panel is held still");
    return json_reply(fixed);
}

LiveReply LiveRoutes::state(const std::string&) { return {200, "application/json", feed_.state_text()}; }

LiveReply LiveRoutes::areas(const std::string&) { return {200, "application/json", session_.areas().dump(), true}; }

LiveReply LiveRoutes::gliders(const std::string&) {
    json gliders = json::array();
    for (const LibraryGlider& glider : library_gliders())
        gliders.push_back({{"name", glider.name}, {"max_ballast_l", glider.polar.max_ballast_l}});
    return {200, "application/json", gliders.dump(), true};
}

// The page names its icon as none; a browser that asks all the same gets nothing, not a 404.
LiveReply LiveRoutes::favicon(const std::string&) { return {204, "", ""}; }

LiveReply LiveRoutes::picture(const std::string&) {
    LivePicture picture = feed_.picture();
    if (!picture.jpeg) return refused(503, "no picture yet");
    return {200, "image/jpeg", std::string(picture.jpeg->begin(), picture.jpeg->end())};
}

LiveReply LiveRoutes::mouse(const std::string& body) {
    session_.queue_mouse(parse_mouse(parse_body(body), session_.panel_size()));
    return {204, "", ""};
}

LiveReply LiveRoutes::control(const std::string& body) {
    session_.queue_controls(parse_controls(parse_body(body)));
    return {204, "", ""};
}

LiveReply LiveRoutes::snapshot(const std::string&) {
    LivePicture picture = feed_.picture();
    if (!picture.image) return refused(503, "no picture yet");
    auto saved = snapshots_.save(picture.number, [&] { return encode_png(picture.image.get()); });
    return json_reply({{"path", saved.path.string()}, {"new", saved.new_file}, {"frame", picture.frame}});
}
