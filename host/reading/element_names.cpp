// The elements of our nine gauges, by module and chain place, each with its name and
// what it shows.
#include "element_names.h"

namespace {

constexpr uint32_t IMAGE = ELEMENT_TYPE_STATIC_IMAGE;
constexpr uint32_t NEEDLE = ELEMENT_TYPE_NEEDLE;
constexpr uint32_t STRING = ELEMENT_TYPE_STRING;
constexpr uint32_t SLIDER = ELEMENT_TYPE_SLIDER;
constexpr uint32_t ICON = ELEMENT_TYPE_ICON;
constexpr uint32_t SPRITE = ELEMENT_TYPE_SPRITE;

constexpr NamedElement ELEMENTS[] = {
    // module, place, kind, resource id (a string has none), string length (others 0), name, what it shows
    {"QT.TR-010", 0, IMAGE, 0x1000, 0, "face", "the trim lever's slot and scale"},
    {"QT.TR-010", 1, SLIDER, 0x2000, 0, "knob", "the elevator trim: the knob moves down for nose-down trim"},
    {"QT.SM-008", 0, IMAGE, 0x1000, 0, "face", "the airspeed dial, 0 to 300 km/h"},
    {"QT.SM-008", 1, NEEDLE, 0x2000, 0, "needle", "the indicated airspeed"},
    {"QT.HM-007", 0, IMAGE, 0x1000, 0, "face", "the kilometre dial and the pressure window"},
    {"QT.HM-007", 1, SPRITE, 0x2000, 0, "pressure_ring", "the altimeter setting, turned in the window"},
    {"QT.HM-007", 2, NEEDLE, 0x3000, 0, "short_hand", "the altitude, 10 km a turn"},
    {"QT.HM-007", 3, NEEDLE, 0x4000, 0, "long_hand", "the altitude, 1 km a turn"},
    {"ostrand_adi", 0, IMAGE, 0x1000, 0, "face", "the attitude indicator's case and miniature aircraft"},
    {"ostrand_adi", 1, SPRITE, 0x2000, 0, "pitch_ball", "the horizon: down with pitch up, turned with bank"},
    {"ostrand_adi", 2, SPRITE, 0x3000, 0, "bank_ring", "the bank scale, turned with bank"},
    {"QT.COM-002", 0, IMAGE, 0x1000, 0, "face", "the radio's face"},
    {"QT.COM-002", 1, NEEDLE, 0x2000, 0, "volume_knob", "the volume knob's position"},
    {"QT.COM-002", 2, NEEDLE, 0x2000, 0, "selector", "the channel selector: memories 1 to 4 or A"},
    {"QT.COM-002", 3, NEEDLE, 0x3000, 0, "outer_knob", "the outer tuning knob (whole MHz)"},
    {"QT.COM-002", 4, NEEDLE, 0x2000, 0, "inner_knob", "the inner tuning knob (0.05 MHz)"},
    {"QT.COM-002", 5, STRING, NO_RESOURCE, 6, "display", "the tuned frequency"},
    {"QT.VRX-80", 0, IMAGE, 0x1000, 0, "face", "the variometer's dial"},
    {"QT.VRX-80", 1, NEEDLE, 0x2000, 0, "needle", "the averaged, compensated climb rate"},
    {"QT.T-KOR", 0, IMAGE, 0x1000, 0, "face", "the flight computer's case and LCD"},
    {"QT.T-KOR", 1, STRING, NO_RESOURCE, 1, "net_point", "the Net readout's point"},
    {"QT.T-KOR", 2, STRING, NO_RESOURCE, 2, "net_whole", "the Net readout's whole part: the air's climb rate"},
    {"QT.T-KOR", 3, STRING, NO_RESOURCE, 1, "net_tenths", "the Net readout's tenths"},
    {"QT.T-KOR", 4, STRING, NO_RESOURCE, 1, "avg_point", "the Avg readout's point"},
    {"QT.T-KOR", 5, STRING, NO_RESOURCE, 2, "avg_whole", "the Avg readout's whole part: the averaged climb rate"},
    {"QT.T-KOR", 6, STRING, NO_RESOURCE, 1, "avg_tenths", "the Avg readout's tenths"},
    {"QT.T-KOR", 7, STRING, NO_RESOURCE, 1, "dist_point", "the distance row's point"},
    {"QT.T-KOR", 8, STRING, NO_RESOURCE, 3, "dist_whole", "the distance row's whole part: goal distance or pressure setting"},
    {"QT.T-KOR", 9, STRING, NO_RESOURCE, 1, "dist_tenths", "the distance row's tenths"},
    {"QT.T-KOR", 10, STRING, NO_RESOURCE, 5, "alt_readout", "the five-character readout: altitude, goal and setting values"},
    {"QT.T-KOR", 11, STRING, NO_RESOURCE, 10, "title_line", "the title line: the page and its values"},
    {"QT.T-KOR", 12, ICON, 0x3800, 0, "net_label", "the Net label"},
    {"QT.T-KOR", 13, ICON, 0x4000, 0, "avg_label", "the Avg label"},
    {"QT.T-KOR", 14, ICON, 0x4800, 0, "dist_label", "the Dist label"},
    {"QT.T-KOR", 15, ICON, 0x5000, 0, "alt_label", "the Alt label"},
    {"QT.T-KOR", 16, ICON, 0x5800, 0, "req_diff_label", "the Req or Diff label"},
    {"QT.T-KOR", 17, SLIDER, 0x3000, 0, "glide_bar", "the glide bar: down for altitude missing, up for altitude to spare"},
    {"QT.T-KOR", 18, ICON, 0x6000, 0, "glide_bar_index", "the glide bar's index marks"},
    {"QT.T-KOR", 19, ICON, 0x2000, 0, "speed_command", "the speed command: PULL 4 bars (1) to PUSH 4 bars (9), 0 blank"},
    {"QT.T-KOR", 20, ICON, 0x7000, 0, "scale_half_mark", "the variometer scale mark \".5\""},
    {"QT.T-KOR", 21, ICON, 0x6800, 0, "scale_double_mark", "the variometer scale mark \"2\""},
    {"kx40_trim_display", 0, IMAGE, 0x100, 0, "face", "the three trim dials"},
    {"kx40_trim_display", 1, NEEDLE, 0x1100, 0, "elevator_needle", "the elevator trim"},
    {"kx40_trim_display", 2, NEEDLE, 0x1200, 0, "rudder_needle", "the rudder trim"},
    {"kx40_trim_display", 3, NEEDLE, 0x1300, 0, "aileron_needle", "the aileron trim"},
    {"QT.TON-01", 0, IMAGE, 0x1000, 0, "face", "the audio variometer's speaker grille and volume scale"},
    {"QT.TON-01", 1, NEEDLE, 0x2000, 0, "knob", "the volume knob: OFF or volume 1 to 4"},
};

constexpr double KMH_PER_KNOT = 1.852;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr double ALTIMETER_ZERO_DEG = 90.0;

// Each needle's value as the gauge computes it: the airspeed in knots, the vertical speed
// in 1/256 m/s as the token counts it, the altimeter's hands and the radio's knobs as
// their angles (the hands' zero, straight up, at 90), the trims in radians as the
// simulator gives them.
constexpr NeedleValue NEEDLE_VALUES[] = {
    // module             place  offset scale             unit       what the value says
    {"QT.SM-008", 1, 0.0, KMH_PER_KNOT, "km/h", "the airspeed the needle points at"},
    {"QT.HM-007", 2, ALTIMETER_ZERO_DEG, 10000.0 / 360.0, "m", "the altitude the short hand points at (10 km a turn)"},
    {"QT.HM-007", 3, ALTIMETER_ZERO_DEG, 1000.0 / 360.0, "m", "the altitude the long hand counts (1 km a turn)"},
    {"QT.VRX-80", 1, 0.0, 1.0 / 256.0, "m/s", "the climb rate the needle points at, climbing positive"},
    {"QT.COM-002", 1, 0.0, 1.0, "degrees", "the volume knob's turn"},
    {"QT.COM-002", 2, 0.0, 1.0, "degrees", "the channel selector's turn"},
    {"QT.COM-002", 3, 0.0, 1.0, "degrees", "the outer tuning knob's turn"},
    {"QT.COM-002", 4, 0.0, 1.0, "degrees", "the inner tuning knob's turn"},
    {"kx40_trim_display", 1, 0.0, DEGREES_PER_RADIAN, "degrees", "the elevator trim, nose up positive"},
    {"kx40_trim_display", 2, 0.0, DEGREES_PER_RADIAN, "degrees", "the rudder trim, right positive"},
    {"kx40_trim_display", 3, 0.0, DEGREES_PER_RADIAN, "degrees", "the aileron trim, right positive"},
    {"QT.TON-01", 1, 0.0, 1.0, "degrees", "the volume knob's turn: 135 at OFF, 67.5 more a step"},
};

}  // namespace

std::span<const NamedElement> named_elements() { return ELEMENTS; }

const NeedleValue* needle_value(std::string_view module, size_t chain_index) {
    for (const NeedleValue& needle : NEEDLE_VALUES)
        if (module == needle.module && chain_index == size_t(needle.chain_index)) return &needle;
    return nullptr;
}

const NamedElement* named_element(std::string_view module, size_t chain_index) {
    for (const NamedElement& element : ELEMENTS)
        if (module == element.module && chain_index == size_t(element.chain_index)) return &element;
    return nullptr;
}

std::optional<size_t> chain_index_named(std::string_view module, std::string_view name) {
    for (const NamedElement& element : ELEMENTS)
        if (module == element.module && name == element.name) return size_t(element.chain_index);
    return std::nullopt;
}

const ElementState* element_at(const GaugeInstance& gauge, std::optional<size_t> chain_index) {
    const auto& elements = gauge.chain().elements();
    if (!chain_index || *chain_index >= elements.size()) return nullptr;
    return &elements[*chain_index];
}

const ElementState* element_named(const GaugeInstance& gauge, std::string_view name) {
    return element_at(gauge, chain_index_named(gauge.module().name(), name));
}
