// Latitude and longitude as a log writes them: degrees, minutes and thousandths of a
// minute with the hemisphere's letter (DDMMmmmN, DDDMMmmmE), rounded to the nearest
// thousandth (1.85 m of latitude).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flightdata {

// Appends DDMMmmmN or DDMMmmmS, eight characters; latitude_deg within -90 to 90.
void append_igc_latitude(std::string& out, double latitude_deg);
// Appends DDDMMmmmE or DDDMMmmmW, nine characters; longitude_deg within -180 to 180.
void append_igc_longitude(std::string& out, double longitude_deg);

// The latitude of eight characters DDMMmmmN/S, with more decimals of the minute after
// the thousandths where a log declares them (LAD); absent when they are not one.
std::optional<double> read_igc_latitude(std::string_view eight, std::string_view more_decimals = {});
// The longitude of nine characters DDDMMmmmE/W, with LOD's decimals likewise.
std::optional<double> read_igc_longitude(std::string_view nine, std::string_view more_decimals = {});

}  // namespace flightdata
