// The title texts of the wind page and the MacCready page.
#include "wind_texts.h"

#include <cmath>
#include <cstring>

#include "frame/remembered_format.h"
#include "frame/simulator_tokens.h"
#include "frame/units.h"

namespace {

// The wind's direction letters and its size in the readout's unit.
struct ShownWind {
    const char* letters;  // "HW" or "TW"
    double size;          // at least 0, or not a number
};

ShownWind shown_wind(const ComputerState& state) {
    const double wind = state.wind;
    ShownWind shown{wind > 0 ? "HW" : "TW", std::fabs(wind)};
    if (state.units_mode == UNITS_ENGLISH) shown.size /= KMH_PER_KNOT;
    return shown;
}

}  // namespace

TitleText wind_title(const ComputerState& state) {
    const ShownWind wind = shown_wind(state);
    static constinit RememberedFormat size_format("%4.1f");
    const char* size = wind.size <= 99.9 ? size_format.text(wind.size) : "--.-";  // false for NaN
    return TitleText(wind.letters).append(size).append(state.nav_valid ? " A" : " M");
}

TitleText maccready_title(const ComputerState& state) {
    const ShownWind wind = shown_wind(state);
    // The buttons hold mac_cready within 0.0 to 4.0, three characters.
    const double mac_cready = std::isfinite(state.mac_cready) ? state.mac_cready : 0.0;
    static constinit RememberedFormat setting_format("%03.1f");
    const char* setting = setting_format.text(mac_cready);
    static constinit RememberedFormat size_format("%2.0f");
    const char* size = wind.size < 99.5 ? size_format.text(wind.size) : "--";  // false for NaN
    if (std::strlen(size) > 2) size = "--";
    return TitleText("Mc").append(setting).append(" ").append(wind.letters).append(size);
}
