// The fit from a flight: its moments from the source, the mass and wing area from the run
// or the glider compared, the fit printed, written and drawn.
#include "flown_polar_command.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "frame/glider_file.h"
#include "host/charts/polar_chart.h"
#include "host/core/base/host_error.h"
#include "host/flightdata/file_problem.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/replay/logged_moments.h"
#include "host/sim/flight_moments.h"
#include "host/sim/flown_polar.h"
#include "picture_file.h"
#include "polar_files.h"

namespace fs = std::filesystem;

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The glider flown in a run: its GLIDER.QVD as the computer took it, else the built-in polar.
GliderPolar run_glider(const fs::path& folder) {
    std::ifstream in(folder / "work" / "GLIDER.QVD", std::ios::binary);
    std::string bytes(64 * 1024, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    const GliderFileReading reading = judge_glider_file_bytes(bytes, GaugePlatform::LINUX);
    return reading.taken() ? reading.polar : GliderPolar{};
}

// The fit's sink less the compared glider's at the speeds a pilot reads a polar at.
std::string sink_differences(const FlownPolar& fit, const ComparedPolar& compared) {
    std::string text = "  compared with   " + compared.name + ": the fit sinks";
    const char* separator = " ";
    for (const double kmh : {80.0, 100.0, 130.0, 160.0}) {
        char figure[64];
        // To the hundredth, with no "-0.00".
        const double more_ms = std::round(-(flown_sink_ms(fit, kmh) - polar_sink_ms(compared.polar, kmh)) * 100) / 100 + 0.0;
        std::snprintf(figure, sizeof figure, "%s%+.2f m/s at %.0f km/h", separator, more_ms, kmh);
        text += figure;
        separator = ", ";
    }
    return text + " (+ more, - less than it)\n";
}

}  // namespace

int fit_flown_polar(const FlownPolarOptions& options) {
    const fs::path source = options.source;
    std::error_code error;
    if (!fs::exists(source, error)) throw HostError("no such run folder or flight log: " + options.source);
    std::vector<FlightMoment> moments;
    std::string airspeed = "the run's indicated and true airspeed";
    double mass_kg = -1.0, wing_area_m2 = -1.0;
    if (fs::is_directory(source, error)) {
        if (!fs::is_regular_file(source / "trace.csv", error))
            throw HostError(options.source + ": a folder without trace.csv, not a run folder");
        moments = run_trace_moments(source / "trace.csv");
        const GliderPolar flown = run_glider(source);
        mass_kg = flown.mass_kg, wing_area_m2 = flown.wing_area_m2;
    } else {
        flightdata::IgcReading reading = flightdata::read_igc_file(source);
        if (!reading.usable()) throw flightdata::FileError(reading.errors);
        LoggedMoments logged = logged_moments(reading.log);
        if (!options.quiet)
            for (const std::string& warning : logged.warnings) std::cerr << "panel: warning: " << warning << "\n";
        moments = std::move(logged.moments);
        airspeed = logged.airspeed_source;
    }
    std::optional<ComparedPolar> compared;
    ThreePointPolar compared_points;
    if (!options.compare.empty()) {
        const LibraryGlider glider = find_glider(options.compare);
        if (const std::string problem = three_point_problem(glider.polar); !problem.empty())
            throw HostError(glider.name + ": " + problem);
        compared_points = glider.polar;
        if (mass_kg < 0.0) mass_kg = glider.polar.reference_mass_kg;
        if (wing_area_m2 < 0.0) wing_area_m2 = glider.polar.wing_area_m2;
    }
    if (options.mass_kg > 0.0) mass_kg = options.mass_kg;
    if (options.wing_area_m2 > 0.0) wing_area_m2 = options.wing_area_m2;
    if (mass_kg < 0.0 || wing_area_m2 < 0.0)
        throw HostError(options.source + ": a flight log says nothing of the glider's mass and wing area: name the glider "
                                      "with --compare GLIDER, or give --mass KG and --wing-area M2");
    if (!options.compare.empty())
        compared = ComparedPolar{find_glider(options.compare).name + " at " + number(mass_kg) + " kg",
                                 fit_polar(compared_points, mass_kg)};

    const std::string name = source.filename().string();
    const FlownPolar fit = fit_flown_polar(moments, name, mass_kg, wing_area_m2);
    if (!options.quiet) {
        std::cout << "The polar flown in " << options.source << ", at " << number(mass_kg) << " kg\n"
                  << "  airspeed        " << airspeed << "\n"
                  << flown_polar_text(fit);
        if (compared && fit.refusal.empty()) std::cout << sink_differences(fit, *compared);
    }
    if (!fit.refusal.empty()) throw HostError(options.source + ": no polar fitted: " + fit.refusal + "; nothing written");
    if (const std::string warning = least_sink_warning(fit.report); !warning.empty() && !options.quiet)
        std::cerr << "panel: warning: " << warning << "\n";
    if (!options.out.empty()) write_text_file(fit.report.file_text, fs::absolute(options.out), options.quiet);
    if (!options.plot.empty())
        write_picture(CairoImage(draw_flown_polar_chart(fit, "The polar flown in " + name + ", at " + number(mass_kg) +
                                                                 " kg", compared),
                                 cairo_surface_destroy),
                      fs::absolute(options.plot));
    return 0;
}
