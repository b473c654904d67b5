// Waypoint lines of .cup files, read by the header's columns.
//
// What real files do that the format's text does not say, taken here: the older header's
// long names (Title, Latitude, Longitude, Elevation, Direction, Length, Frequency,
// Description) and a file without a header in the older column order; header names in
// any case; columns we do not use (userdata, pics, ...) passed over; a style that is no
// number of the list read as 0 (unknown), as the format asks; latitude and longitude with
// more or fewer decimals, and a hemisphere letter in lower case.
#include "host/flightdata/cup_waypoint_line.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "host/flightdata/cup_fields.h"
#include "host/flightdata/decimal_field.h"

namespace flightdata {
namespace {

CupColumn column_named(std::string_view header_name) {
    static const std::map<std::string, CupColumn, std::less<>> NAMES = {
        {"name", CupColumn::name},
        {"title", CupColumn::name},
        {"code", CupColumn::code},
        {"country", CupColumn::country},
        {"lat", CupColumn::latitude},
        {"latitude", CupColumn::latitude},
        {"lon", CupColumn::longitude},
        {"longitude", CupColumn::longitude},
        {"elev", CupColumn::elevation},
        {"elevation", CupColumn::elevation},
        {"style", CupColumn::style},
        {"rwdir", CupColumn::runway_direction},
        {"direction", CupColumn::runway_direction},
        {"rwlen", CupColumn::runway_length},
        {"length", CupColumn::runway_length},
        {"rwwidth", CupColumn::runway_width},
        {"freq", CupColumn::frequency},
        {"frequency", CupColumn::frequency},
        {"desc", CupColumn::description},
        {"description", CupColumn::description},
    };
    auto found = NAMES.find(ascii_lower_case(header_name));
    return found == NAMES.end() ? CupColumn::unused : found->second;
}

}  // namespace

std::optional<std::vector<CupColumn>> cup_header_columns(const std::vector<std::string>& fields,
                                                         std::vector<std::string>& problems) {
    std::vector<CupColumn> columns;
    for (const std::string& field : fields) columns.push_back(column_named(field));
    auto has = [&](CupColumn c) { return std::find(columns.begin(), columns.end(), c) != columns.end(); };
    if (!has(CupColumn::name) && !has(CupColumn::latitude)) return std::nullopt;  // a waypoint line
    for (auto [column, what] : {std::pair{CupColumn::name, "name"}, std::pair{CupColumn::latitude, "lat"},
                                std::pair{CupColumn::longitude, "lon"}})
        if (!has(column)) problems.push_back(std::string("the header line has no \"") + what + "\" column");
    return columns;
}

const std::vector<CupColumn>& older_cup_columns() {
    static const std::vector<CupColumn> COLUMNS = {
        CupColumn::name,      CupColumn::code,  CupColumn::country,          CupColumn::latitude,
        CupColumn::longitude, CupColumn::elevation, CupColumn::style,        CupColumn::runway_direction,
        CupColumn::runway_length, CupColumn::frequency, CupColumn::description};
    return COLUMNS;
}

std::optional<CupWaypoint> read_cup_waypoint(const std::vector<std::string>& fields, std::size_t first,
                                             const std::vector<CupColumn>& columns, int line,
                                             std::vector<std::string>& problems) {
    CupWaypoint waypoint;
    waypoint.line = line;
    bool readable = true;
    auto bad = [&](std::string text) {
        problems.push_back(std::move(text));
        readable = false;
    };
    bool latitude_seen = false, longitude_seen = false;
    const std::string empty;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& field = first + i < fields.size() ? fields[first + i] : empty;
        switch (columns[i]) {
            case CupColumn::name: waypoint.name = field; break;
            case CupColumn::code: waypoint.code = field; break;
            case CupColumn::country: waypoint.country = field; break;
            case CupColumn::latitude:
                latitude_seen = true;
                if (!read_cup_coordinate(field, 2, 'N', 'S', waypoint.position.latitude_deg))
                    bad("latitude " + in_quotes(field) + " is not DDMM.mmmN or DDMM.mmmS");
                break;
            case CupColumn::longitude:
                longitude_seen = true;
                if (!read_cup_coordinate(field, 3, 'E', 'W', waypoint.position.longitude_deg))
                    bad("longitude " + in_quotes(field) + " is not DDDMM.mmmE or DDDMM.mmmW");
                break;
            case CupColumn::elevation:
                if (!read_cup_length(field, waypoint.elevation_m))
                    bad("elevation " + in_quotes(field) + " is no height (504.0m, 1654ft)");
                break;
            case CupColumn::style: {
                int style = 0;
                waypoint.style = read_whole_number(field, style) && style <= CUP_STYLE_LAST ? style : CUP_STYLE_UNKNOWN;
                break;
            }
            case CupColumn::runway_direction: {
                std::optional<double> direction;
                if (!read_decimal_field(field, direction) || (direction && (*direction < 0.0 || *direction > 360.0)))
                    bad("runway direction " + in_quotes(field) + " is no direction in degrees (0 to 360)");
                else
                    waypoint.runway_direction_deg = direction;
                break;
            }
            case CupColumn::runway_length:
                if (!read_cup_length(field, waypoint.runway_length_m) ||
                    (waypoint.runway_length_m && *waypoint.runway_length_m < 0.0))
                    bad("runway length " + in_quotes(field) + " is no length (1130.0m, 0.5nm, 1ml)");
                break;
            case CupColumn::runway_width:
                if (!read_cup_length(field, waypoint.runway_width_m) ||
                    (waypoint.runway_width_m && *waypoint.runway_width_m < 0.0))
                    bad("runway width " + in_quotes(field) + " is no length (30m)");
                break;
            case CupColumn::frequency: waypoint.frequency = field; break;
            case CupColumn::description: waypoint.description = field; break;
            case CupColumn::unused: break;
        }
    }
    if (waypoint.name.empty()) bad("a waypoint without a name");
    if (!latitude_seen || !longitude_seen) readable = false;  // the header's problem, said once there
    if (!readable) return std::nullopt;
    return waypoint;
}

}  // namespace flightdata
