// The sample's figures in the tokens' units.
#include "flight_tokens.h"

#include "frame/units.h"

void write_flight_tokens(const FlightSample& sample, Aircraft& aircraft) {
    aircraft.set(TOKEN_AIRSPEED_KNOTS, sample.indicated_airspeed_kmh * KNOTS_PER_KMH);
    aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, sample.vertical_speed_ms * VERTICAL_SPEED_256THS_PER_MS);
    aircraft.air_data().set_pressure_altitude_m(sample.pressure_altitude_m);
    aircraft.set(TOKEN_PITCH_DEG, sample.pitch_deg);
    aircraft.set(TOKEN_BANK_DEG, -sample.bank_deg);  // the indicator's bank is positive to the left
}
