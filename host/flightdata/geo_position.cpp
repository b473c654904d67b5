// Checks and normal forms of a position on the earth.
#include "host/flightdata/geo_position.h"

#include <cmath>
#include <sstream>

namespace flightdata {

namespace {

std::string out_of_range(const char* what, double value, const char* range) {
    std::ostringstream text;
    text.precision(10);
    text << what << ' ' << value << " is not within " << range;
    return text.str();
}

}  // namespace

std::optional<std::string> geo_position_problem(GeoPosition position) {
    if (!std::isfinite(position.latitude_deg) || std::fabs(position.latitude_deg) > 90.0)
        return out_of_range("latitude", position.latitude_deg, "-90..90");
    if (!std::isfinite(position.longitude_deg) || std::fabs(position.longitude_deg) > 180.0)
        return out_of_range("longitude", position.longitude_deg, "-180..180");
    return std::nullopt;
}

double normalized_longitude_deg(double longitude_deg) {
    double longitude = std::remainder(longitude_deg, 360.0);  // [-180, 180]
    return longitude == 180.0 ? -180.0 : longitude;
}

double normalized_bearing_deg(double bearing_deg) {
    double bearing = std::fmod(bearing_deg, 360.0);
    if (bearing < 0.0) bearing += 360.0;
    return bearing >= 360.0 ? 0.0 : bearing;  // a tiny negative bearing rounds up to 360
}

}  // namespace flightdata
