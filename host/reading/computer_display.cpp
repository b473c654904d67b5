// Reading the flight computer's LCD from its elements.
#include "computer_display.h"

#include <cstdlib>
#include <string>

#include "area_names.h"
#include "element_names.h"
#include "element_report.h"
#include "frame/simulator_tokens.h"
#include "frame/units.h"

namespace {

constexpr std::string_view FLIGHT_COMPUTER_MODULE = "QT.T-KOR";
constexpr int DIFF_LABEL_PICTURE = 2;  // the Req or Diff label showing "Diff"

std::string_view text_of(const ElementState* element) {
    if (element == nullptr) return {};
    const ElementReport report = report_element(*element);
    return report.shown_count > 0 ? report.shown[0].text : std::string_view();
}

// The elements the pilot reads, their chain places looked up by name once.
struct ComputerPlaces {
    std::optional<size_t> title_line, speed_command, dist_whole, dist_point, dist_tenths, req_diff_label, alt_readout;
};

const ComputerPlaces& computer_places() {
    static const ComputerPlaces places{chain_index_named(FLIGHT_COMPUTER_MODULE, "title_line"),
                                       chain_index_named(FLIGHT_COMPUTER_MODULE, "speed_command"),
                                       chain_index_named(FLIGHT_COMPUTER_MODULE, "dist_whole"),
                                       chain_index_named(FLIGHT_COMPUTER_MODULE, "dist_point"),
                                       chain_index_named(FLIGHT_COMPUTER_MODULE, "dist_tenths"),
                                       chain_index_named(FLIGHT_COMPUTER_MODULE, "req_diff_label"),
                                       chain_index_named(FLIGHT_COMPUTER_MODULE, "alt_readout")};
    return places;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> speed_command_bars(int picture) {
    if (picture < 1 || picture > 9) return std::nullopt;
    return picture - 5;
}

std::optional<double> readout_number(std::string_view text) {
    const std::string shown(trimmed(text));
    if (shown.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(shown.c_str(), &end);
    if (end != shown.c_str() + shown.size()) return std::nullopt;
    return value;
}

ComputerReading read_flight_computer(const Panel& panel, int units_mode) {
    ComputerReading reading;
    const GaugeInstance* computer = nullptr;
    for (const auto& gauge : panel.gauges())
        if (gauge->module().name() == FLIGHT_COMPUTER_MODULE) computer = gauge.get();
    if (computer == nullptr) return reading;

    const ComputerPlaces& places = computer_places();
    const std::string_view title = trimmed(text_of(element_at(*computer, places.title_line)));
    reading.on = !title.empty();
    reading.maccready_page = title.starts_with("Mc");
    // "Mc2.0 N12": the setting [m/s] in the three characters after "Mc".
    if (reading.maccready_page) reading.maccready_ms = readout_number(title.substr(2, 3));
    if (const ElementState* command = element_at(*computer, places.speed_command))
        reading.speed_command_bars = speed_command_bars(command->picture);
    if (reading.maccready_page) {
        // The distance row: its whole part, the point and the tenths, in nautical miles
        // in units mode 0.
        const std::string shown = std::string(text_of(element_at(*computer, places.dist_whole))) +
                                  std::string(text_of(element_at(*computer, places.dist_point))) +
                                  std::string(text_of(element_at(*computer, places.dist_tenths)));
        if (const auto distance = readout_number(shown))
            reading.goal_distance_km = units_mode == UNITS_ENGLISH ? *distance * KM_PER_NAUTICAL_MILE : *distance;
    }
    const ElementState* label = element_at(*computer, places.req_diff_label);
    if (label != nullptr && label->picture == DIFF_LABEL_PICTURE) {
        const bool feet = units_mode == UNITS_ENGLISH || units_mode == UNITS_METRIC_FEET;
        if (const auto shown = readout_number(text_of(element_at(*computer, places.alt_readout))))
            reading.altitude_difference_m = feet ? *shown * METRES_PER_FOOT : *shown;
    }
    return reading;
}

bool click_computer_button(Panel& panel, std::string_view area) {
    if (panel.mouse().button_held()) return false;
    for (const auto& gauge : panel.gauges()) {
        if (gauge->module().name() != FLIGHT_COMPUTER_MODULE) continue;
        const std::optional<PIXPOINT> point = named_area_point(*gauge, area);
        if (!point || !panel.mouse().press(*gauge, *point)) return false;
        panel.mouse().release();
        return true;
    }
    return false;
}
