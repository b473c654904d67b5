// NMEA 0183 sentences from a fix, each whole ("$...*hh" and CR LF), with the GPS talker:
//   $GPRMC  time, validity, position, ground speed (knots), track, date
//   $GPGGA  time, position, fix quality, satellites, HDOP, altitude above mean sea level
//   $PGRMZ  pressure altitude in feet (Garmin's sentence, which glide computers read as
//           the barometric altitude)
//   $POV    the OpenVario sentence: E the total-energy vario (m/s), Q the dynamic
//           pressure (Pa) of the indicated airspeed, q = 1.225 kg/m³ · IAS² / 2, which a
//           glide computer turns back into the indicated airspeed, and S the true airspeed
//           (km/h) when the fix has it
// Latitude and longitude are written to 1/100000 minute (2 cm), rounded.
#pragma once

#include <string>

#include "host/flightdata/nmea_fix.h"

namespace flightdata {

// The density that defines indicated airspeed: the standard atmosphere's at sea level.
constexpr double SEA_LEVEL_DENSITY_KG_M3 = 1.225;

std::string nmea_rmc(const NmeaFix& fix);
std::string nmea_gga(const NmeaFix& fix);
// Empty without a pressure altitude.
std::string nmea_pgrmz(const NmeaFix& fix);
// Empty without any of vario, indicated and true airspeed.
std::string nmea_pov(const NmeaFix& fix);

// The sentences of one second: the air data first ($PGRMZ, $POV), then $GPRMC and
// $GPGGA, so that a reader which takes the latest air data with each position has this
// second's.
std::string nmea_sentences(const NmeaFix& fix);

}  // namespace flightdata
