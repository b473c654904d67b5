// Reading the library of gliders.
#include "glider_library.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/core/base/host_error.h"
#include "host/flightdata/nearest_names.h"
#include "polar_file.h"

namespace {

constexpr std::string_view HEADER =
    "name,reference_mass_kg,max_ballast_l,v1_kmh,w1_ms,v2_kmh,w2_ms,v3_kmh,w3_ms,wing_area_m2";

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<LibraryGlider> parse_glider_library(std::string_view text, const std::string& name) {
    std::vector<LibraryGlider> library;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        const std::string where = name + ":" + std::to_string(++number) + ": ";
        if (number == 1) {
            if (line != HEADER) throw HostError(where + "expected the header row " + std::string(HEADER));
            continue;
        }
        if (line.empty()) continue;
        const std::size_t comma = line.find(',');
        LibraryGlider glider{std::string(line.substr(0, comma)), {}};
        if (glider.name.empty() || comma == std::string_view::npos) throw HostError(where + "a row starts with a name");
        if (find_library_glider(library, glider.name) != nullptr)
            throw HostError(where + "\"" + glider.name + "\" is in the library already");
        try {
            glider.polar = parse_polar_line(line.substr(comma + 1));
        } catch (const std::invalid_argument& e) {
            throw HostError(where + e.what());
        }
        if (const std::string problem = three_point_problem(glider.polar); !problem.empty())
            throw HostError(where + glider.name + ": " + problem);
        library.push_back(std::move(glider));
    }
    if (number == 0) throw HostError(name + ": empty, expected the header row " + std::string(HEADER));
    return library;
}

std::vector<LibraryGlider> read_glider_library(const std::filesystem::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) throw HostError(csv.string() + ": the glider library cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse_glider_library(text.str(), csv.string());
}

const LibraryGlider* find_library_glider(const std::vector<LibraryGlider>& library, std::string_view name) {
    for (const LibraryGlider& glider : library)
        if (same_name(glider.name, name)) return &glider;
    return nullptr;
}

std::string library_names(const std::vector<LibraryGlider>& library) {
    std::string names;
    for (const LibraryGlider& glider : library) names += (names.empty() ? "" : ", ") + glider.name;
    return names;
}

std::string library_names_like(const std::vector<LibraryGlider>& library, std::string_view name) {
    constexpr std::size_t SHOWN = 3;
    const auto holds = [&](const std::string& candidate) {
        return std::search(candidate.begin(), candidate.end(), name.begin(), name.end(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               }) != candidate.end();
    };
    std::vector<std::string> names, nearest;
    for (const LibraryGlider& glider : library) {
        names.push_back(glider.name);
        if (!name.empty() && holds(glider.name) && nearest.size() < SHOWN) nearest.push_back(glider.name);
    }
    for (const std::string& close : flightdata::nearest_names(name, names, SHOWN))
        if (nearest.size() < SHOWN && std::find(nearest.begin(), nearest.end(), close) == nearest.end())
            nearest.push_back(close);
    std::string text;
    for (const std::string& close : nearest) text += (text.empty() ? "; nearest: \"" : ", \"") + close + "\"";
    return text + "; the library holds " + library_names(library);
}

LibraryGlider find_glider(const std::string& name, const std::function<std::filesystem::path()>& library) {
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error))
        return {std::filesystem::path(name).filename().string(), read_polar_file(name)};
    if (std::filesystem::exists(name, error)) throw HostError(name + ": not a polar file");
    const std::filesystem::path csv = library();
    const auto gliders = read_glider_library(csv);
    if (const LibraryGlider* glider = find_library_glider(gliders, name)) return *glider;
    throw HostError("no polar file and no glider \"" + name + "\" in " + csv.string() + library_names_like(gliders, name));
}

double ballasted_mass_kg(const LibraryGlider& glider, double ballast_l) {
    const ThreePointPolar& measured = glider.polar;
    if (ballast_l > measured.max_ballast_l) {
        char text[160];
        std::snprintf(text, sizeof text, " takes at most %g l of water ballast, not %g", measured.max_ballast_l, ballast_l);
        throw HostError(glider.name + text);
    }
    return measured.reference_mass_kg + ballast_l;
}
