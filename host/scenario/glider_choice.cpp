// A scenario's glider from the library or a polar file, checked as the computer checks it.
#include "glider_choice.h"

#include <cstdio>

#include "host/core/base/host_error.h"
#include "host/sim/glider_library.h"
#include "host/sim/polar_file.h"
#include "host/sim/polar_report.h"

namespace fs = std::filesystem;

namespace {

fs::path& library_file() {
    static fs::path file;
    return file;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void set_glider_library(const fs::path& csv) { library_file() = csv; }

namespace {

LibraryGlider library_glider(const std::string& glider, const std::string& no_file) {
    if (library_file().empty()) throw HostError(no_file + "no glider library");
    const auto library = read_glider_library(library_file());
    const LibraryGlider* found = find_library_glider(library, glider);
    if (found == nullptr)
        throw HostError(no_file + "no glider \"" + glider + "\" in " + library_file().string() +
                        library_names_like(library, glider));
    return *found;
}

ChosenGlider chosen(const LibraryGlider& measured, double ballast_l) {
    if (const std::string problem = three_point_problem(measured.polar); !problem.empty())
        throw HostError(measured.name + ": " + problem);
    if (ballast_l > measured.polar.max_ballast_l)
        throw HostError(measured.name + " takes at most " + number(measured.polar.max_ballast_l) +
                        " l of water ballast, not " + number(ballast_l));
    const double mass_kg = measured.polar.reference_mass_kg + ballast_l;  // a litre of water weighs a kilogram
    const PolarReport report = polar_report(measured.name, measured.polar, mass_kg);
    if (!report.refusal.empty())
        throw HostError(measured.name + " at " + number(mass_kg) + " kg: the flight computer would not take this polar (" +
                        report.refusal + ")");
    return {measured.name, mass_kg, report.polar, report.file_text};
}

}  // namespace

ChosenGlider choose_glider(const std::string& glider, double ballast_l, const fs::path& scenario_file) {
    const fs::path polar_file = scenario_file.parent_path() / glider;
    std::error_code error;
    if (fs::is_regular_file(polar_file, error)) return chosen({glider, read_polar_file(polar_file)}, ballast_l);
    return chosen(library_glider(glider, "no polar file " + polar_file.string() + " and "), ballast_l);
}

ChosenGlider choose_library_glider(const std::string& glider, double ballast_l) {
    return chosen(library_glider(glider, ""), ballast_l);
}

std::vector<LibraryGlider> library_gliders() {
    if (library_file().empty()) return {};
    try {
        return read_glider_library(library_file());
    } catch (const HostError&) {
        return {};  // a library that cannot be read offers nothing to choose
    }
}

std::vector<std::string> library_glider_names() {
    std::vector<std::string> names;
    for (const LibraryGlider& glider : library_gliders()) names.push_back(glider.name);
    return names;
}

std::string glider_title(const ChosenGlider& glider) { return glider.name + " at " + number(glider.mass_kg) + " kg"; }
