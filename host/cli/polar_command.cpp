// The polar subcommand: a glider's three points fitted, scaled to its mass, checked by the
// flight computer's own rules and written as its glider file; a glider file checked; and
// the polar a flight flew fitted (flown_polar_command).
#include "polar_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "command_line.h"
#include "flown_polar_command.h"
#include "frame/glider_file.h"
#include "frame/regular_file.h"
#include "host/charts/polar_chart.h"
#include "host/core/base/host_error.h"
#include "host/sim/glider_library.h"
#include "host/sim/polar_report.h"
#include "picture_file.h"
#include "polar_files.h"
#include "program_paths.h"

namespace fs = std::filesystem;

namespace {

struct PolarOptions {
    std::string glider;
    double ballast_l = -1.0;  // -1: not given
    double mass_kg = -1.0;
    std::string out = "GLIDER.QVD";
    std::string plot;
    std::string check;
    bool list = false;
    bool quiet = false;  // nothing printed but what is wrong
    std::string fit;      // a run folder or a flight log to fit a polar from
    std::string compare;  // a glider to set beside the fit
    double wing_area_m2 = -1.0;
    bool out_given = false;
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

int list_library() {
    const fs::path csv = find_glider_library();
    std::cout << "The gliders of " << csv.string() << " (reference mass, water ballast up to, wing area):\n";
    for (const LibraryGlider& glider : read_glider_library(csv))
        std::cout << "  " << glider.name << ": " << number(glider.polar.reference_mass_kg) << " kg, "
                  << number(glider.polar.max_ballast_l) << " l, " << number(glider.polar.wing_area_m2) << " m^2\n";
    return 0;
}

std::string taken_figures(const GliderPolar& polar) {
    char figures[160];
    std::snprintf(figures, sizeof figures, "least sink %.3f m/s at %.1f km/h, %g kg, wing area %g m^2",
                  -polar_sink_ms(polar, min_sink_speed_kmh(polar)), min_sink_speed_kmh(polar), polar.mass_kg,
                  polar.wing_area_m2);
    return figures;
}

std::string verdict(const GliderFileReading& reading) {
    return reading.taken() ? "takes it at switch-on: " + taken_figures(reading.polar)
                           : "would not take it (" + reading.refusal + ") and flies its built-in polar instead";
}

// The file judged as the Windows gauge reads it (text mode) and as the Linux one does,
// each named when the two differ (a file with CR LF line ends may be read apart).
int check_file(const std::string& name) {
    std::error_code error;
    if (!fs::exists(name, error)) throw HostError("no such file: " + name);
    if (!regular_file_or_missing(name.c_str()))
        throw HostError(name + ": not a plain file; the flight computer reads no polar from it and flies its built-in "
                               "polar");
    std::ifstream in(name, std::ios::binary);
    std::string bytes(64 * 1024, '\0');  // more than five lines of any length the gauge reads
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    const GliderFileReading windows = judge_glider_file_bytes(bytes, GaugePlatform::WINDOWS);
    const GliderFileReading linux_gauge = judge_glider_file_bytes(bytes, GaugePlatform::LINUX);
    if (windows.refusal == linux_gauge.refusal && verdict(windows) == verdict(linux_gauge)) {
        std::cout << name << ": the flight computer " << verdict(windows) << "\n";
        if (windows.taken() && !windows.line_note.empty()) std::cout << "  but " << windows.line_note << "\n";
        return windows.taken() ? 0 : EXIT_FAILED;
    }
    std::cout << name << ": the Windows and the Linux flight computer read it apart (the Windows one opens it in "
                         "text mode, where CR LF is read as LF; the Linux one reads the bytes as they are)"
              << (bytes.find('\r') != std::string::npos ? "; write it with LF line ends for both" : "") << "\n"
              << "  the Windows flight computer " << verdict(windows) << "\n"
              << "  the Linux flight computer " << verdict(linux_gauge) << "\n";
    return windows.taken() && linux_gauge.taken() ? 0 : EXIT_FAILED;
}

double flying_mass(const LibraryGlider& glider, const PolarOptions& options) {
    const ThreePointPolar& measured = glider.polar;
    if (options.mass_kg >= 0.0) {
        if (const std::string warning = flying_mass_warning(glider.name, measured, options.mass_kg); !warning.empty())
            std::cerr << "panel: warning: " << warning << "\n";
        return options.mass_kg;
    }
    if (options.ballast_l < 0.0) return measured.reference_mass_kg;
    return ballasted_mass_kg(glider, options.ballast_l);
}

int make_glider_file(const PolarOptions& options) {
    const LibraryGlider glider = find_glider(options.glider, find_glider_library);
    if (const std::string problem = three_point_problem(glider.polar); !problem.empty())
        throw HostError(glider.name + ": " + problem);
    const double mass_kg = flying_mass(glider, options);
    const PolarReport report = polar_report(glider.name, glider.polar, mass_kg);
    if (!options.quiet) std::cout << polar_report_text(report);
    if (const std::string warning = least_sink_warning(report); !warning.empty() && !options.quiet)
        std::cerr << "panel: warning: " << warning << "\n";
    if (!report.refusal.empty())
        throw HostError(glider.name + " at " + number(mass_kg) + " kg: the flight computer would not take this polar (" +
                        report.refusal + "); nothing written");
    write_text_file(report.file_text, fs::absolute(options.out), options.quiet);
    if (!options.plot.empty())
        write_picture(CairoImage(draw_polar_chart(report), cairo_surface_destroy), fs::absolute(options.plot));
    return 0;
}


int polar(const PolarOptions& options) {
    if (options.list) return list_library();
    if (!options.fit.empty())
        return fit_flown_polar({options.fit, options.compare, options.mass_kg, options.wing_area_m2,
                                options.out_given ? options.out : "", options.plot, options.quiet});
    if (!options.check.empty()) return check_file(options.check);
    if (options.glider.empty()) throw CLI::RequiredError("a GLIDER (a library name or a polar file), --check FILE or --list");
    return make_glider_file(options);
}

}  // namespace

void add_polar_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<PolarOptions>();
    auto* command = app.add_subcommand(
        "polar",
        "Make the flight computer's glider file GLIDER.QVD for a glider of the library or a polar file: the parabola "
        "through its three points, scaled to the mass it flies at, with what a pilot checks. The computer reads the "
        "file from its working folder at every switch-on. With --fit, the polar a flight really flew, from its "
        "straight glides.");
    auto* glider = command->add_option(
        "glider", options->glider,
        "A glider of the library (panel polar --list names them) or a polar file: one line \"mass, ballast, v1, w1, "
        "v2, w2, v3, w3, wing area\" (kg, litres, km/h, m/s, m^2), lines starting with * being comments");
    auto* ballast = command->add_option("--ballast", options->ballast_l,
                                        "Litres of water ballast over the reference mass, up to what the glider takes")
                        ->check(number_between(0, 1000));
    auto* mass = command->add_option("--mass", options->mass_kg, "The flying mass in kg, instead of --ballast")
                     ->check(number_between(1, 100000));
    ballast->excludes(mass);
    auto* out = command->add_option("-o,--out", options->out, "The glider file to write")->capture_default_str();
    auto* plot = command->add_option("--plot", options->plot,
                                     "Also draw the polar, its three points and its best-glide tangent (with --fit: the "
                                     "samples, the bins, the fit and the glider compared): FILE.png or FILE.jpg")
                     ->check(picture_file_name());
    auto* check = command->add_option("--check", options->check,
                                      "Say whether the flight computer takes this glider file, and why not (exit 1)");
    auto* list = command->add_flag("--list", options->list, "List the gliders of the library");
    command->add_flag("-q,--quiet", options->quiet, "Print nothing but what is wrong");
    auto* fit = command->add_option(
        "--fit", options->fit,
        "Fit the polar flown from a run folder (its trace.csv) or an IGC flight log: its straight glides' sink at sea "
        "level by indicated airspeed, binned and fitted; prints the polar line and GLIDER.QVD, writes the glider file "
        "with -o");
    auto* compare = command->add_option("--compare", options->compare,
                                        "With --fit: a glider of the library or a polar file to set beside the fit");
    auto* wing_area = command->add_option("--wing-area", options->wing_area_m2,
                                          "With --fit: the glider's wing area in m^2, for a log without --compare")
                          ->check(number_between(1, 100));
    compare->needs(fit);
    wing_area->needs(fit);
    for (CLI::Option* option : {glider, ballast, mass, out, plot, list}) check->excludes(option);
    for (CLI::Option* option : {glider, ballast, mass, out, plot}) list->excludes(option);
    for (CLI::Option* option : {glider, ballast, check, list}) fit->excludes(option);
    command->callback([options, out, &chosen] {
        options->out_given = out->count() > 0;
        chosen = [options] { return polar(*options); };
    });
}
