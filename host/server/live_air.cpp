// The page's wind and thermal strength over the scenario's air.
#include "live_air.h"

#include "host/sim/wind.h"

void LiveAir::take_from(const GliderFlight& flight, LiveSettings& settings) {
    scenario_thermals_ = flight.air.thermals;
    settings.wind_kmh = flight.air.wind.speed_kmh;
    settings.wind_from_deg = flight.air.wind.from_deg;
    settings.thermal_strength = 1.0;
}

void LiveAir::apply_to(GliderFlight& flight, const LiveSettings& settings) const {
    flight.air.wind = Wind{settings.wind_from_deg, settings.wind_kmh};
    flight.air.thermals = scenario_thermals_;
    for (Thermal& thermal : flight.air.thermals) thermal.convective_velocity_ms *= settings.thermal_strength;
}
