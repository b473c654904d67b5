// The mouse areas of our nine gauges, by module, each with its name, its box on the
// face and what it does. The ASI, the variometer and the attitude indicator have none.
#include "area_names.h"

#include <cctype>

namespace {

constexpr NamedArea AREAS[] = {
    // module              name            box on the face       what a click does
    {"QT.TR-010", "handle", {0, 0, 64, 225}, "sets the elevator trim at the pointer's height; drag to move it"},
    {"QT.HM-007", "knob_up", {40, 242, 40, 80}, "the setting knob's right half: the altimeter setting up"},
    {"QT.HM-007", "knob_down", {0, 242, 40, 80}, "the setting knob's left half: the altimeter setting down"},
    {"QT.COM-002", "switch", {58, 18, 14, 28}, "the SQ / ON / OFF switch, one position on"},
    {"QT.COM-002", "volume_up", {119, 5, 22, 45}, "the volume knob's right half: louder, repeating while held"},
    {"QT.COM-002", "volume_down", {97, 5, 22, 45}, "the volume knob's left half: softer, repeating while held"},
    {"QT.COM-002", "channel_up", {56, 164, 20, 40}, "the channel selector one step towards A"},
    {"QT.COM-002", "channel_down", {36, 164, 20, 40}, "the channel selector one step towards 4"},
    {"QT.COM-002", "STORE", {158, 16, 30, 30}, "stores the tuned frequency in the selected memory"},
    {"QT.COM-002", "outer_up", {186, 180, 20, 40}, "the outer knob's right rim: 1 MHz up, repeating while held"},
    {"QT.COM-002", "outer_down", {126, 180, 20, 40}, "the outer knob's left rim: 1 MHz down, repeating while held"},
    {"QT.COM-002", "inner_up", {166, 180, 20, 40}, "the inner knob's right half: 0.05 MHz up, repeating while held"},
    {"QT.COM-002", "inner_down", {146, 180, 20, 40}, "the inner knob's left half: 0.05 MHz down, repeating while held"},
    {"QT.T-KOR", "knob", {85, 17, 40, 45}, "the power knob: switches the computer on or off"},
    {"QT.T-KOR", "GO", {197, 25, 28, 28}, "GO: to the wind page, from every page"},
    {"QT.T-KOR", "left", {21, 182, 28, 28}, "the page before"},
    {"QT.T-KOR", "right", {268, 183, 28, 28}, "the next page"},
    {"QT.T-KOR", "up", {89, 263, 28, 28}, "the page's setting up, repeating while held"},
    {"QT.T-KOR", "down", {199, 263, 28, 28}, "the page's setting down, repeating while held"},
    {"kx40_trim_display", "elevator_up", {266, 78, 32, 33}, "the right dial's upper half: elevator trim a step nose up, repeating"},
    {"kx40_trim_display", "elevator_down", {266, 121, 36, 42}, "the right dial's lower half: elevator trim a step nose down, repeating"},
    {"kx40_trim_display", "rudder_right", {174, 78, 34, 62}, "the middle dial's right half: rudder trim a step right, repeating"},
    {"kx40_trim_display", "rudder_left", {128, 77, 31, 70}, "the middle dial's left half: rudder trim a step left, repeating"},
    {"kx40_trim_display", "aileron_up", {22, 61, 62, 41}, "the left dial's upper half: aileron trim a step up, repeating"},
    {"kx40_trim_display", "aileron_down", {21, 112, 65, 43}, "the left dial's lower half: aileron trim a step down, repeating"},
    {"QT.TON-01", "knob_up", {75, 132, 26, 52}, "the volume knob's right half: one step louder"},
    {"QT.TON-01", "knob_down", {49, 132, 26, 52}, "the volume knob's left half: one step softer, the last to OFF"},
};

bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::span<const NamedArea> named_areas() { return AREAS; }

const NamedArea* named_area(std::string_view module, std::string_view name) {
    for (const NamedArea& area : AREAS)
        if (module == area.module && same_word(name, area.name)) return &area;
    return nullptr;
}

const NamedArea* area_at(std::string_view module, PIXBOX box) {
    for (const NamedArea& area : AREAS)
        if (module == area.module && box.x == area.box.x && box.y == area.box.y && box.width == area.box.width &&
            box.height == area.box.height)
            return &area;
    return nullptr;
}

std::string area_names_of(std::string_view module) {
    std::string names;
    for (const NamedArea& area : AREAS)
        if (module == area.module) names += (names.empty() ? "" : ", ") + std::string(area.name);
    return names.empty() ? "none" : names;
}

std::optional<PIXPOINT> named_area_point(const GaugeInstance& gauge, std::string_view name) {
    const NamedArea* area = named_area(gauge.module().name(), name);
    if (area == nullptr) return std::nullopt;
    return PIXPOINT{area->box.x + area->box.width / 2, area->box.y + area->box.height / 2};
}
