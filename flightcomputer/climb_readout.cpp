// The Net and Avg climb-rate readouts: whole part, point and tenths in three places.
#include "climb_readout.h"

#include <cmath>
#include <cstring>
#include <span>

#include "frame/fixed_format.h"
#include "frame/moving_average.h"
#include "frame/simulator_tokens.h"
#include "frame/units.h"

// Converts to knots in the English and metric-feet modes and splits the %4.1f text into its
// places: 2.3 gives " 2.3", whole " 2" and tenths "3", and -1.5 gives whole "-1". Non-finite
// values, magnitudes of 1000 or more, and texts longer than four characters such as "-12.3" leave
// the dashes.
ClimbTexts format_climb_rate(double climb_ms, int32_t units_mode) {
    const bool in_knots = units_mode == UNITS_ENGLISH || units_mode == UNITS_METRIC_FEET;
    const double value = in_knots ? climb_ms * KNOTS_PER_MS : climb_ms;
    ClimbTexts texts{"--", ".", "-"};
    if (!std::isfinite(value) || std::fabs(value) >= 1000.0) return texts;
    // Each readout's average changes at nearly every step, so it is formatted afresh.
    constexpr FixedFormat format = parse_fixed_format("%4.1f");
    char text[16];
    format_fixed(text, sizeof text, value, format);
    if (std::strlen(text) != 4) return texts;  // five characters or more do not fit
    texts.whole[0] = text[0];
    texts.whole[1] = text[1];
    texts.tenths[0] = text[3];
    return texts;
}

namespace {

// While off or hidden, the readout blanks and restarts its timer, so the first value shown
// afterwards waits more than 100 ms. The history is fed only when a value is shown, at most once
// per 100 ms measured with a wrap-safe unsigned difference.
ClimbReadout step_readout(ComputerState& state, int32_t now_ms, int32_t shown,
                          int32_t& last_ms, std::span<double> history, double climb_ms) {
    if (!state.power_on || !shown) {
        last_ms = now_ms;
        return {ReadoutAction::Blank, {"", "", ""}};
    }
    if (uint32_t(now_ms) - uint32_t(last_ms) <= 100u) return {ReadoutAction::Keep, {"", "", ""}};
    const double average = moving_average(history, climb_ms);
    last_ms = now_ms;
    return {ReadoutAction::Show, format_climb_rate(average, state.units_mode)};
}

}  // namespace

// Net averages state.netto and Avg averages state.te_vario, each with its own timer and history.
ClimbReadout step_net_readout(ComputerState& state, int32_t now_ms) {
    return step_readout(state, now_ms, state.show_net, state.net_last_ms, state.net_history,
                        state.netto);
}

ClimbReadout step_avg_readout(ComputerState& state, int32_t now_ms) {
    return step_readout(state, now_ms, state.show_avg, state.avg_last_ms, state.avg_history,
                        state.te_vario);
}
