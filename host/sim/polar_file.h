// The three-point polar line glide computers commonly read, so a pilot can bring their
// own glider: `mass, ballast, v1, w1, v2, w2, v3, w3[, wing area]` (kg, litres, then
// km/h and m/s by rising airspeed, m^2; an airspeed may carry its unit, "54kt"), blank lines and lines starting with `*` being
// comments.
#pragma once

#include <filesystem>
#include <string_view>

#include "polar_fit.h"

// The numbers of one polar line; throws std::invalid_argument saying what is wrong
// ("expected 8 or 9 numbers separated by commas, found 7"). No wing area gives 0.
ThreePointPolar parse_polar_line(std::string_view line);

// The one polar line of a file's text; throws HostError "NAME:LINE: what is wrong", also
// when the text holds no polar line or more than one.
ThreePointPolar parse_polar_file(std::string_view text, const std::string& name);

// Reads a polar file; throws HostError when it cannot be read or parsed.
ThreePointPolar read_polar_file(const std::filesystem::path& path);
