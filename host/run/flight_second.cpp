// Whole seconds picked out of the frames, and their NMEA fix.
#include "flight_second.h"

#include "frame/glider_polar.h"
#include "frame/units.h"

std::optional<FlightSecond> FlightSeconds::frame(const FlightSample& sample, const UtcTime& utc) {
    const double energy_m =
        sample.altitude_m + sample.true_airspeed_ms * sample.true_airspeed_ms / (2.0 * GRAVITY_MS2);
    if (energy_height_m_ && sample.time_ms > energy_time_ms_)
        total_energy_vario_ms_ =
            (energy_m - *energy_height_m_) / (double(sample.time_ms - energy_time_ms_) / MS_PER_SECOND);
    energy_height_m_ = energy_m;
    energy_time_ms_ = sample.time_ms;
    if (sample.time_ms % MS_PER_SECOND != 0) return std::nullopt;
    return FlightSecond{&sample, utc, total_energy_vario_ms_};
}

flightdata::NmeaFix nmea_fix(const FlightSecond& second) {
    const FlightSample& s = *second.sample;
    flightdata::NmeaFix fix;
    fix.date = second.utc.date;
    fix.utc_time_ms = int32_t(second.utc.time_of_day_ms);
    fix.valid = true;
    fix.position = s.geo_position;
    fix.ground_speed_kmh = s.ground_speed_kmh;
    fix.track_deg = s.track_deg;
    fix.gnss_altitude_m = s.altitude_m;
    fix.fix_quality = flightdata::NMEA_QUALITY_GPS;
    fix.satellites = 12;
    fix.hdop = 0.8;
    fix.pressure_altitude_m = s.pressure_altitude_m;
    fix.indicated_airspeed_kmh = s.indicated_airspeed_kmh;
    fix.true_airspeed_kmh = s.true_airspeed_ms * KMH_PER_MS;
    fix.vario_mps = second.total_energy_vario_ms;
    return fix;
}
