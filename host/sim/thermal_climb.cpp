// The climb in a thermal, height by height, and the thermal found for a climb.
#include "thermal_climb.h"

#include <algorithm>
#include <cmath>

#include "frame/glider_polar.h"
#include "frame/units.h"
#include "pilot.h"

namespace {

constexpr int HEIGHT_STEPS = 600;
constexpr int BISECTION_STEPS = 60;

// The reference glider's circle: sink and radius at sea level.
struct Circling {
    double sink_ms, radius_m;
};

const Circling& reference_circling() {
    static const Circling circling = [] {
        const GliderPolar polar;
        const double speed_kmh = circling_speed_kmh(polar);
        const double v = speed_kmh / KMH_PER_MS;
        return Circling{-polar_sink_ms(polar, speed_kmh, circling_load_factor()),
                        v * v / (GRAVITY_MS2 * std::tan(radians_from_degrees(CIRCLE_BANK_DEG)))};
    }();
    return circling;
}

// The air's rising speed on the circle at a height, for a thermal of w* 1 m/s: it grows
// in proportion to w*, the thermal's size does not.
double unit_rising_ms(double mixing_height_m, double height_m) {
    const ThermalSection section = thermal_section(Thermal{{}, 1.0, mixing_height_m}, height_m);
    return thermal_vertical_speed_ms(section, reference_circling().radius_m);
}

double height_at(double mixing_height_m, int step) { return mixing_height_m * double(step) / HEIGHT_STEPS; }

// The strongest unit rising on the circle, over the layer's heights.
double best_unit_rising_ms(double mixing_height_m) {
    double best = 0.0;
    for (int step = 1; step < HEIGHT_STEPS; ++step) best = std::max(best, unit_rising_ms(mixing_height_m, height_at(mixing_height_m, step)));
    return best;
}

}  // namespace

ThermalClimb thermal_climb(double convective_velocity_ms, double mixing_height_m) {
    const double sink_ms = reference_circling().sink_ms;
    ThermalClimb climb;
    climb.best_climb_ms = convective_velocity_ms * best_unit_rising_ms(mixing_height_m) - sink_ms;
    // The top: the highest height at which the glider still climbs.
    for (int step = HEIGHT_STEPS - 1; step >= 1; --step) {
        const double height_m = height_at(mixing_height_m, step);
        if (convective_velocity_ms * unit_rising_ms(mixing_height_m, height_m) - sink_ms > 0.0) {
            climb.top_m = height_m;
            break;
        }
    }
    return climb;
}

std::optional<Thermal> thermal_for_climb(GroundVector centre_m, double best_climb_ms, double top_m) {
    if (!(best_climb_ms > 0.0) || !(top_m > 0.0)) return std::nullopt;
    // For a mixing height, the strength that gives the best climb; the top rises with the
    // mixing height at that climb: halve the span of mixing heights until the top fits.
    const double sink_ms = reference_circling().sink_ms;
    const auto strength_ms = [&](double mixing_height_m) {
        const double best = best_unit_rising_ms(mixing_height_m);
        return best > 0.0 ? (best_climb_ms + sink_ms) / best : 0.0;
    };
    const auto top_of = [&](double mixing_height_m) { return thermal_climb(strength_ms(mixing_height_m), mixing_height_m).top_m; };
    double low_m = top_m, high_m = 4.0 * top_m;
    if (top_of(low_m) > top_m || top_of(high_m) < top_m) return std::nullopt;
    for (int i = 0; i < BISECTION_STEPS; ++i) {
        const double middle_m = (low_m + high_m) / 2.0;
        (top_of(middle_m) < top_m ? low_m : high_m) = middle_m;
    }
    const double mixing_height_m = (low_m + high_m) / 2.0;
    const Thermal thermal{centre_m, strength_ms(mixing_height_m), mixing_height_m};
    // The top moves in steps of the height grid: a top the model cannot give within a step is none.
    if (std::fabs(thermal_climb(thermal.convective_velocity_ms, mixing_height_m).top_m - top_m) > 2.0 * mixing_height_m / HEIGHT_STEPS)
        return std::nullopt;
    return thermal;
}
