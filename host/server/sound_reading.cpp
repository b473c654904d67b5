// The variometer needle's reading and the speed command's bars, found by element name.
#include "sound_reading.h"

#include <cmath>

#include "frame/units.h"
#include "host/core/elements/needle_angle.h"
#include "host/reading/computer_display.h"
#include "host/reading/element_names.h"
#include "host/reading/element_report.h"

namespace {

const ElementState* element_of(const PanelLayout& layout, std::string_view module, std::string_view name) {
    for (const PlacedGauge& placed : layout.gauges)
        if (placed.gauge->module().name() == module) return element_named(*placed.gauge, name);
    return nullptr;
}

// The needle's value in 1/256 m/s, as the vertical speed token counts, read off its angle.
nlohmann::json vario_ms(const ElementState* needle) {
    if (needle == nullptr || !needle->updated) return nullptr;
    const auto& record = *reinterpret_cast<const ELEMENT_NEEDLE*>(needle->record);
    const double shown = needle->table_degrees.empty() ? needle->value
                                                       : table_value(record.nonlinearity, needle->table_degrees, needle->angle);
    return std::isfinite(shown) ? nlohmann::json(shown / VERTICAL_SPEED_256THS_PER_MS) : nlohmann::json(nullptr);
}

nlohmann::json shown_speed_command_bars(const ElementState* command) {
    if (command == nullptr || report_element(*command).hidden) return nullptr;
    const std::optional<int> bars = speed_command_bars(command->picture);
    return bars ? nlohmann::json(*bars) : nlohmann::json(nullptr);  // null: blank
}

}  // namespace

nlohmann::json sound_reading_json(const PanelLayout& layout) {
    return {{"vario_ms", vario_ms(element_of(layout, "QT.VRX-80", "needle"))},
            {"speed_command_bars", shown_speed_command_bars(element_of(layout, "QT.T-KOR", "speed_command"))}};
}
