// The mouse areas' JSON: each area's box scaled from the gauge's face to its place on the
// panel, with its name and what it does (area_names) and what the gauge declares about it.
#include "live_areas.h"

#include <cmath>
#include <map>
#include <string>

#include "host/core/base/hex_text.h"
#include "host/reading/area_names.h"

namespace {

const char* cursor_name(int32_t cursor) {
    switch (cursor) {
        case CURSOR_HAND: return "hand";
        case CURSOR_UPARROW: return "up";
        case CURSOR_DOWNARROW: return "down";
        default: return "none";
    }
}

// What a mouse area does, told from what it declares: its cursor and mouse flags.
std::string area_purpose(const MOUSERECT& child) {
    bool drag = child.mouse_flags & MOUSE_LEFTDRAG;
    bool repeat = child.mouse_flags & MOUSE_DOWN_REPEAT;
    if (drag) return "click or drag to set";
    const char* how = repeat ? "click or hold to " : "click to ";
    switch (child.cursor) {
        case CURSOR_UPARROW: return std::string(how) + "turn up";
        case CURSOR_DOWNARROW: return std::string(how) + "turn down";
        default: return repeat ? "click or hold to repeat" : "click";
    }
}

// The tooltip text a gauge declares for each group of its mouse list, by child record.
std::map<const MOUSERECT*, std::string> declared_tooltips(const MOUSERECT* list) {
    std::map<const MOUSERECT*, std::string> texts;
    std::string group_text;
    for (const MOUSERECT* record = list; record != nullptr && record->rect_type != MOUSE_RECT_EOL; ++record) {
        if (record->rect_type == MOUSE_RECT_PARENT) group_text.clear();
        if (record->rect_type == MOUSE_RECT_USER && record->user_text != nullptr) group_text = record->user_text;
        if (record->rect_type == MOUSE_RECT_CHILD && !group_text.empty()) texts[record] = group_text;
    }
    return texts;
}

}  // namespace

nlohmann::json mouse_areas_json(const PanelLayout& layout) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& placed : layout.gauges) {
        PIXPOINT face = placed.gauge->face_size();
        if (face.x <= 0 || face.y <= 0) continue;
        double sx = double(placed.box.width) / face.x, sy = double(placed.box.height) / face.y;
        auto to_panel = [&](PIXBOX b) {
            return nlohmann::json::array({placed.box.x + int(std::lround(b.x * sx)), placed.box.y + int(std::lround(b.y * sy)),
                                          int(std::lround(b.width * sx)), int(std::lround(b.height * sy))});
        };
        auto tooltips = declared_tooltips(placed.gauge->mouse().list());
        int index = 0;
        for (const auto& area : placed.gauge->mouse().areas()) {
            auto declared = tooltips.find(area.record);
            // Our gauges' areas have a name and say what they do; another module's say how.
            const NamedArea* named = area_at(placed.gauge->module().name(), area.box);
            out.push_back({{"module", placed.gauge->module().name()},
                           {"gauge", placed.gauge->gauge_name()},
                           {"index", index++},
                           {"name", named ? named->name : ""},
                           {"box", to_panel(area.box)},
                           {"cursor", cursor_name(area.record->cursor)},
                           {"purpose", named ? std::string(named->does) : area_purpose(*area.record)},
                           {"tooltip", declared == tooltips.end() ? std::string() : declared->second},
                           {"help_id", area.help_id ? hex_text(area.help_id) : std::string()}});
        }
    }
    return out;
}
