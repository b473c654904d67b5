// gpsnav: the navigation program beside the simulator. It reads the glider's position as
// NMEA 0183 ($--RMC, $--GGA) from a file, a UDP port, a TCP server or a serial device,
// flies a task from a .cup file or a goal, and writes "GPSNAV.QVD" for the flight
// computer after every fix, invalid when no fix has come for 5 s and when it ends.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include "frame/shared_files.h"
#include "host/flightdata/file_problem.h"
#include "host/flightdata/nmea_reader.h"
#include "host/sim/glider_library.h"
#include "host/sim/polar_report.h"
#include "navigation/gpsnav/goal_choice.h"
#include "navigation/gpsnav/nmea_source.h"
#include "navigation/gpsnav/status_line.h"
#include "navigation/navigator.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> stop_asked{false};
extern "C" void ask_to_stop(int) { stop_asked = true; }

constexpr int WAIT_MS = 100;  // how long a read waits: the staleness check's step
constexpr int64_t TERMINAL_STATUS_EVERY_MS = 250;
constexpr int64_t LOGGED_STATUS_EVERY_MS = 10000;  // when the status goes to a file or pipe

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Options {
    SourceChoice source;
    std::string udp, tcp;  // as given
    GoalChoice goal;
    std::string folder = ".";
    std::string record;
    bool quiet = false;
    std::string polar;  // a glider of the library or a polar file, for GLIDER.QVD
    double ballast_l = 0.0;
    std::string gliders;  // the library, when not beside the program
};

// The folder this program lies in.
fs::path program_folder() {
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, length)).parent_path();
#else
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
#endif
}

// The library of gliders: --gliders, else beside the program as the packages lay it out.
fs::path glider_library(const Options& options) {
    if (!options.gliders.empty()) return options.gliders;
    const fs::path here = program_folder();
    std::string tried;
    for (const fs::path& candidate : {here / "Gliders" / "gliders.csv", here / ".." / "share" / "glider-panel" / "gliders" / "gliders.csv",
                                      here / "gliders.csv"}) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    throw std::runtime_error("no glider library beside gpsnav (looked for " + tried + "); name one with --gliders FILE");
}

// GLIDER.QVD in the folder for the glider at its reference mass and the ballast, as
// `panel polar` writes it; refused when the flight computer would not take it.
void write_glider_file(const Options& options) {
    const LibraryGlider glider = find_glider(options.polar, [&] { return glider_library(options); });
    if (const std::string problem = three_point_problem(glider.polar); !problem.empty())
        throw std::runtime_error(glider.name + ": " + problem);
    const double mass_kg = ballasted_mass_kg(glider, options.ballast_l);
    const PolarReport report = polar_report(glider.name, glider.polar, mass_kg);
    if (!report.refusal.empty())
        throw std::runtime_error(glider.name + ": the flight computer would not take this polar (" + report.refusal + "); nothing written");
    const fs::path file = fs::path(options.folder) / "GLIDER.QVD";
    write_file_atomically(file, report.file_text);
    if (!options.quiet)
        std::cerr << "gpsnav: wrote " << file.string() << " for " << glider.name << " at " << mass_kg
                  << " kg (switch the flight computer off and on to read it)\n";
}

// The navigation file, and a copy of each text written to it for --record.
class NavigationOutput {
public:
    NavigationOutput(const fs::path& folder, const std::string& record) : path_(folder / NAVIGATION_FILE_NAME) {
        if (!record.empty()) {
            record_ = std::fopen(record.c_str(), "w");
            if (record_ == nullptr) throw std::runtime_error("cannot write the record " + record);
        }
    }
    ~NavigationOutput() {
        if (record_ != nullptr) std::fclose(record_);
    }
    NavigationOutput(const NavigationOutput&) = delete;
    NavigationOutput& operator=(const NavigationOutput&) = delete;

    // Writes the text; a failure is kept for the status line, and the next write tries again.
    void write(const std::string& text, std::optional<int32_t> fix_time_ms) {
        try {
            write_file_atomically(path_, text);
            problem_.clear();
        } catch (const std::runtime_error& e) {
            problem_ = e.what();
        }
        if (record_ == nullptr) return;
        if (fix_time_ms) {
            const int32_t t = *fix_time_ms;
            std::fprintf(record_, "%02d%02d%02d.%03d", t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000);
        } else {
            std::fputs("-", record_);
        }
        std::fputc(',', record_);
        // "TIME,line 1,...,line 6": the file's lines after the fix's time.
        for (std::size_t i = 0; i < text.size(); ++i) std::fputc(text[i] != '\n' ? text[i] : i + 1 < text.size() ? ',' : '\n', record_);
        std::fflush(record_);
    }
    const std::string& problem() const { return problem_; }

private:
    fs::path path_;
    std::FILE* record_ = nullptr;
    std::string problem_;
};

int run(const Options& options) {
    std::error_code error;
    if (!fs::is_directory(options.folder, error))
        throw std::runtime_error("no folder " + options.folder + " (--folder names the simulator's folder, where the flight computer reads " +
                                 NAVIGATION_FILE_NAME + ")");
    const NavigationTask task = choose_task(options.goal);
    std::unique_ptr<NmeaSource> source = open_nmea_source(options.source);
    NavigationOutput output(options.folder, options.record);
    Navigator navigator(task);
    flightdata::NmeaReader reader;
    const bool terminal = isatty(STDERR_FILENO) != 0;

    if (!options.quiet) {
        std::cerr << "gpsnav: flying " << task.name << " (" << task.points.size() << (task.points.size() == 1 ? " point" : " points")
                  << ", finish " << task.finish().name << " at " << task.finish().elevation_m << " m) from " << source->name()
                  << "; writing " << (fs::path(options.folder) / NAVIGATION_FILE_NAME).string() << "\n";
    }
    // A valid file a run before this one left is not this flight's.
    output.write(navigation_file_text(false, {}), std::nullopt);

    GpsnavStatus status;
    status.points = task.points.size();
    bool file_valid = false;
    int64_t status_shown_ms = 0, fix_taken_ms = 0;
    auto show_status = [&](int64_t now, bool force) {
        if (options.quiet || (!force && now - status_shown_ms < (terminal ? TERMINAL_STATUS_EVERY_MS : LOGGED_STATUS_EVERY_MS))) return;
        status_shown_ms = now;
        status.counts = reader.counts();
        status.file_valid = file_valid;
        status.fix_age_ms = now - fix_taken_ms;
        status.jumps_refused = navigator.jumps_refused();
        status.reached = navigator.progress().reached();
        status.next_point = navigator.progress().next_point().name;
        status.source_status = !output.problem().empty() ? output.problem() : source->status();
        const std::string line = status_line(status);
        if (terminal)
            std::cerr << "\r" << line << "\033[K" << std::flush;
        else
            std::cerr << line << "\n";
    };

    while (!stop_asked) {
        const std::optional<std::string> bytes = source->read(WAIT_MS);
        if (!bytes) break;
        const int64_t now = now_ms();
        for (const flightdata::NmeaFix& fix : reader.feed(*bytes)) {
            if (!fix.valid) {
                ++status.void_fixes;
                continue;
            }
            if (!fix.position) continue;
            const FixVerdict verdict =
                navigator.take(GroundFix{*fix.position, fix.utc_time_ms, fix.ground_speed_kmh, fix.track_deg}, now);
            if (verdict == FixVerdict::Jump) continue;
            output.write(navigator.file_text(now), fix.utc_time_ms);
            file_valid = true;
            fix_taken_ms = now;
            status.position = fix.position;
            status.ground_speed_kmh = navigator.fix().ground_speed_kmh;
            status.distance_km = navigator.fix().goal_distance_km;
        }
        if (file_valid && !navigator.valid(now)) {
            output.write(navigator.file_text(now), std::nullopt);
            file_valid = false;
        }
        show_status(now, false);
    }
    file_valid = false;
    // Once more, patiently: the file must not keep a goal nobody updates.
    write_file_atomically(fs::path(options.folder) / NAVIGATION_FILE_NAME, navigation_file_text(false, {}));
    output.write(navigation_file_text(false, {}), std::nullopt);
    show_status(now_ms(), true);
    if (!options.quiet) {
        if (terminal) std::cerr << "\n";
        std::cerr << "gpsnav: " << (stop_asked ? "stopped" : "the NMEA ended") << "; " << NAVIGATION_FILE_NAME << " left invalid\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "gpsnav: the navigation program for the flight computer. It reads the glider's position as NMEA 0183 sentences "
        "($--RMC, $--GGA of any talker, checksums checked) from a simulator and writes GPSNAV.QVD (validity, goal "
        "elevation, distance still to fly, bearing, track, ground speed) after every fix. The file turns invalid when no "
        "valid fix has come for 5 s and when gpsnav ends (Ctrl-C). A fix that jumps farther than 900 km/h would carry "
        "it is refused, until the fixes keep to the new place for 5 s (the aircraft was moved).",
        "gpsnav"};
    Options options;
    auto* file = app.add_option("--file", options.source.file,
                                "read NMEA from a file, as fast as it reads (a replay: the file is invalid at its end)");
    auto* udp = app.add_option("--udp", options.udp, "listen for NMEA on this UDP port (e.g. 10110)");
    auto* tcp = app.add_option("--tcp", options.tcp, "connect to a TCP server that sends NMEA, HOST:PORT (connecting again when it closes)");
    auto* serial = app.add_option("--serial", options.source.device, "read NMEA from a serial device, e.g. /dev/ttyUSB0 (a pseudo-terminal will do)");
    app.add_option("--baud", options.source.baud, "the serial device's speed")->capture_default_str();
    file->excludes(udp, tcp, serial);
    udp->excludes(tcp, serial);
    tcp->excludes(serial);
    app.add_option("--cup", options.goal.cup_file, "a SeeYou waypoint and task file (.cup)");
    app.add_option("--waypoint", options.goal.waypoint, "fly to this waypoint of the --cup file");
    app.add_option("--task", options.goal.task, "fly this task of the --cup file, its points in order");
    app.add_option("--goal", options.goal.goal, "fly to LAT,LON,ELEVATION: degrees north and east, metres (or 492ft)");
    app.add_option("--folder", options.folder, "the simulator's folder, where the flight computer reads GPSNAV.QVD")->capture_default_str();
    app.add_option("--record", options.record, "also write every text written to GPSNAV.QVD to this file, one a line, after the fix's UTC time");
    app.add_flag("-q,--quiet", options.quiet, "no status line");
    auto* polar = app.add_option("--polar", options.polar,
                                 "also write the flight computer's glider file GLIDER.QVD in --folder for this glider of the "
                                 "library (or polar file), as `panel polar` makes it; alone, gpsnav writes it and ends");
    app.add_option("--ballast", options.ballast_l, "litres of water ballast for --polar")->capture_default_str()->check(CLI::NonNegativeNumber);
    app.add_option("--gliders", options.gliders, "the library of gliders (gliders.csv) for --polar, when not beside gpsnav");
    app.footer(
        "The points of a task count in order as the glider enters each one's zone (its ObsZone line, or a cylinder of "
        "500 m); the distance is to the next point, then leg by leg to the finish, on the WGS84 ellipsoid; the goal's "
        "elevation is the finish's.\n"
        "Status line: the fix, the next point and the distance still to fly, the sentences read, bad (checksum, cut, "
        "garbled) and void, the jumps refused, and whether GPSNAV.QVD is valid.");
    CLI11_PARSE(app, argc, argv);

    const bool has_source = file->count() + udp->count() + tcp->count() + serial->count() != 0;
    if (!has_source && polar->count() == 0) {
        std::cerr << "gpsnav: say where the NMEA comes from: --serial DEVICE, --udp PORT, --tcp HOST:PORT or --file FILE\n";
        return 2;
    }
    try {
        if (polar->count() != 0) {
            std::error_code error;
            if (!fs::is_directory(options.folder, error)) throw std::runtime_error("no folder " + options.folder);
            write_glider_file(options);
            if (!has_source) return 0;
        }
        if (udp->count() != 0) {
            options.source.kind = SourceChoice::Kind::Udp;
            std::string host;
            if (const auto problem = read_host_and_port("any:" + options.udp, host, options.source.udp_port))
                throw std::runtime_error("--udp " + options.udp + ": not a port number (1..65535)");
        } else if (tcp->count() != 0) {
            options.source.kind = SourceChoice::Kind::Tcp;
            if (const auto problem = read_host_and_port(options.tcp, options.source.tcp_host, options.source.tcp_port))
                throw std::runtime_error("--tcp: " + *problem);
        } else if (serial->count() != 0) {
            options.source.kind = SourceChoice::Kind::Serial;
        }
        std::signal(SIGINT, ask_to_stop);
        std::signal(SIGTERM, ask_to_stop);
        return run(options);
    } catch (const flightdata::FileError& e) {
        std::cerr << e.what();
        if (std::string(e.what()).back() != '\n') std::cerr << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "gpsnav: " << e.what() << "\n";
        return 1;
    }
}
