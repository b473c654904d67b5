// The extension codes as data, and the one reading of their characters.
#include "igc_extensions.h"

#include <array>

namespace flightdata {

namespace {

constexpr std::array<IgcExtensionCode, 12> CODES{{
    {"FXA", "fix accuracy", "m", &IgcReadings::fix_accuracy_m, 3, 0, false},
    {"ENL", "engine noise level", "of full scale", &IgcReadings::engine_noise, 0, 0, false},
    {"TAS", "true airspeed", "km/h", &IgcReadings::true_airspeed_kmh, 3, 0, false},
    {"IAS", "indicated airspeed", "km/h", &IgcReadings::indicated_airspeed_kmh, 3, 0, false},
    {"GSP", "ground speed", "km/h", &IgcReadings::ground_speed_kmh, 3, 0, false},
    {"HDT", "true heading", "deg", &IgcReadings::heading_true_deg, 3, 0, false},
    {"HDM", "magnetic heading", "deg", &IgcReadings::heading_magnetic_deg, 3, 0, false},
    {"TRT", "true track", "deg", &IgcReadings::track_true_deg, 3, 0, false},
    {"VAT", "total-energy vario", "m/s", &IgcReadings::total_energy_vario_ms, 3, 1, true},
    {"VAR", "uncompensated vario", "m/s", &IgcReadings::vario_ms, 3, 1, true},
    {"WDI", "wind from", "deg", &IgcReadings::wind_from_deg, 3, 0, false},
    {"WSP", "wind speed", "km/h", &IgcReadings::wind_speed_kmh, 3, 0, false},
}};

constexpr std::array<IgcWrittenExtension, 5> WRITTEN{{
    {"FXA", 3, 0},
    {"TAS", 3, 0},
    {"IAS", 3, 0},
    {"HDT", 3, 0},
    {"VAT", 4, 1},  // "-012" is -1.2 m/s, read alike as tenths or as three whole characters and one decimal
}};

constexpr std::array<double, 10> POWERS_OF_TEN{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

}  // namespace

std::span<const IgcExtensionCode> igc_extension_codes() { return CODES; }

const IgcExtensionCode* find_igc_extension_code(std::string_view code) {
    for (const IgcExtensionCode& row : CODES)
        if (row.code == code) return &row;
    return nullptr;
}

std::optional<double> igc_extension_value(const IgcExtensionCode& code, std::string_view characters) {
    const int width = static_cast<int>(characters.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < characters.size() && (characters[i] == '-' || characters[i] == '+')) negative = characters[i++] == '-';
    if (negative && !code.may_be_negative) return std::nullopt;  // a negative airspeed, heading or accuracy
    if (i == characters.size() || characters.size() - i > 9) return std::nullopt;  // no digits, or more than an int holds
    int number = 0;
    for (; i < characters.size(); ++i) {
        const char c = characters[i];
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    const int decimals = width > code.whole_chars ? width - code.whole_chars : code.narrow_decimals;
    if (decimals >= static_cast<int>(POWERS_OF_TEN.size())) return std::nullopt;  // "+123456789" as ENL
    const double value = number / POWERS_OF_TEN[static_cast<std::size_t>(decimals)];
    return negative ? -value : value;
}

std::span<const IgcWrittenExtension> igc_written_extensions() { return WRITTEN; }

}  // namespace flightdata
