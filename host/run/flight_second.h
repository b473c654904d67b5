// The flight's whole simulated seconds, as the field's formats log and send them: the
// frame that ends each second, its moment in UTC, and the total-energy vario (the rate of
// the energy height, altitude + TAS²/2g) over the frame before, as a compensated vario
// reads it.
#pragma once

#include <optional>

#include "host/flightdata/nmea_fix.h"
#include "host/sim/flight_earth.h"
#include "host/sim/flight_sample.h"

struct FlightSecond {
    const FlightSample* sample = nullptr;
    UtcTime utc;
    double total_energy_vario_ms = 0.0;
};

class FlightSeconds {
public:
    // Every frame's sample in turn; a FlightSecond for a frame at a whole simulated second.
    std::optional<FlightSecond> frame(const FlightSample& sample, const UtcTime& utc);

private:
    std::optional<double> energy_height_m_;
    int64_t energy_time_ms_ = 0;
    double total_energy_vario_ms_ = 0.0;
};

// The second as NMEA sentences carry it: a valid GPS fix, the pressure altitude, the
// airspeeds and the total-energy vario.
flightdata::NmeaFix nmea_fix(const FlightSecond& second);
