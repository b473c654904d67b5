// The library of gliders: one glider type a row of gliders/gliders.csv, its name and its
// three-point polar (name, reference mass kg, maximum water ballast l, v1 km/h, w1 m/s,
// v2, w2, v3, w3, wing area m^2), under a header row naming those columns.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "polar_fit.h"

struct LibraryGlider {
    std::string name;  // "ASK-21", "LS-8 (18m)"
    ThreePointPolar polar;
};

// The gliders of a library's text, in its order; throws HostError "NAME:LINE: what is
// wrong" for a row that does not parse or cannot be fitted, a name given twice, or a
// text without its header row.
std::vector<LibraryGlider> parse_glider_library(std::string_view text, const std::string& name);

// Reads a library file; throws HostError when it cannot be read or parsed.
std::vector<LibraryGlider> read_glider_library(const std::filesystem::path& csv);

// The glider of that name, its letters' case aside; null when there is none.
const LibraryGlider* find_library_glider(const std::vector<LibraryGlider>& library, std::string_view name);

// The library's glider names in its order, separated by commas: for a message that names
// the choices.
std::string library_names(const std::vector<LibraryGlider>& library);

// Why a name is not in the library, for a message: the names most like it (those that
// hold it first, "LS-8 (18m)" for "LS-8") and then every name.
// "; nearest: \"LS-8 (18m)\", \"LS-4\", \"ASK-13\"; the library holds ASK-13, ..."
std::string library_names_like(const std::vector<LibraryGlider>& library, std::string_view name);

// The glider a pilot names, as `panel polar` and gpsnav take it: the polar file of that
// name when one exists, else the glider of the library that `library` finds (asked only
// then). Throws HostError naming the library and the names most like it.
LibraryGlider find_glider(const std::string& name, const std::function<std::filesystem::path()>& library);

// The glider's reference mass with ballast_l litres of water (a litre weighs a kilogram).
// Throws HostError for more than the glider takes.
double ballasted_mass_kg(const LibraryGlider& glider, double ballast_l);
