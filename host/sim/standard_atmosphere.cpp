// The standard atmosphere: in the troposphere a linear temperature fall with height and
// the hydrostatic pressure that follows from it; above the tropopause the temperature
// held, the pressure and density falling exponentially. A recorder's altitude far above
// any flight (a glitch of a log) so still meets air, thin but a number.
#include "standard_atmosphere.h"

#include <algorithm>
#include <cmath>

namespace {

// g M / (R L): the exponent of the pressure-temperature relation, and its inverse.
constexpr double PRESSURE_EXPONENT = 5.255877;
constexpr double INVERSE_PRESSURE_EXPONENT = 1.0 / PRESSURE_EXPONENT;
constexpr double TROPOSPHERE_SCALE_M = SEA_LEVEL_TEMPERATURE_K / TEMPERATURE_LAPSE_K_PER_M;
// Above the tropopause pressure and density fall by e every this many metres: R T / g at
// its temperature, R / g being 1 / (L x the exponent above).
constexpr double STRATOSPHERE_SCALE_HEIGHT_M = (SEA_LEVEL_TEMPERATURE_K - TEMPERATURE_LAPSE_K_PER_M * TROPOPAUSE_M) /
                                               (TEMPERATURE_LAPSE_K_PER_M * PRESSURE_EXPONENT);

// T / T0 at an altitude of the troposphere.
double temperature_ratio(double altitude_m) { return 1.0 - altitude_m / TROPOSPHERE_SCALE_M; }

// p / p0 and rho / rho0 at the tropopause.
const double TROPOPAUSE_PRESSURE_RATIO = std::pow(temperature_ratio(TROPOPAUSE_M), PRESSURE_EXPONENT);
const double TROPOPAUSE_DENSITY_RATIO = std::pow(temperature_ratio(TROPOPAUSE_M), PRESSURE_EXPONENT - 1.0);

// How much thinner the air is than at the tropopause, at an altitude above it.
double above_tropopause(double altitude_m) { return std::exp(-(altitude_m - TROPOPAUSE_M) / STRATOSPHERE_SCALE_HEIGHT_M); }

}  // namespace

double standard_temperature_k(double altitude_m) {
    return SEA_LEVEL_TEMPERATURE_K * temperature_ratio(std::min(altitude_m, TROPOPAUSE_M));
}

double standard_pressure_hpa(double altitude_m) {
    if (altitude_m > TROPOPAUSE_M) return STANDARD_PRESSURE_HPA * TROPOPAUSE_PRESSURE_RATIO * above_tropopause(altitude_m);
    return STANDARD_PRESSURE_HPA * std::pow(temperature_ratio(altitude_m), PRESSURE_EXPONENT);
}

double standard_density_kg_m3(double altitude_m) {
    if (altitude_m > TROPOPAUSE_M) return SEA_LEVEL_DENSITY_KG_M3 * TROPOPAUSE_DENSITY_RATIO * above_tropopause(altitude_m);
    // p / (R T) relative to sea level: the pressure ratio over the temperature ratio.
    return SEA_LEVEL_DENSITY_KG_M3 * std::pow(temperature_ratio(altitude_m), PRESSURE_EXPONENT - 1.0);
}

double standard_altitude_m(double pressure_hpa) {
    const double ratio = pressure_hpa / STANDARD_PRESSURE_HPA;
    if (ratio < TROPOPAUSE_PRESSURE_RATIO) return TROPOPAUSE_M - STRATOSPHERE_SCALE_HEIGHT_M * std::log(ratio / TROPOPAUSE_PRESSURE_RATIO);
    return TROPOSPHERE_SCALE_M * (1.0 - std::pow(ratio, INVERSE_PRESSURE_EXPONENT));
}
