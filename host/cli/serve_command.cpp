// `panel serve`: loads a panel, or a scenario and its panel, flies it on a thread of its
// own and serves the page, its frames and its state on 127.0.0.1 unless told otherwise,
// until interrupted. A port another program listens on is an error that names it.
#include "serve_command.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

#include "command_line.h"
#include "host/run/folder_lock.h"
#include "host/run/work_directory.h"
#include "host/replay/replay_playback.h"
#include "host/scenario/scenario_check.h"
#include "host/server/live_server.h"
#include "host/server/nmea_network.h"
#include "program_paths.h"

namespace {

struct ServeOptions {
    std::string panel = "glider";   // the glider panel beside the program
    std::string modules;            // empty: the modules beside the program
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string workdir;
    std::string scenario;
    bool panel_given = false;  // a panel named on the command line, not the default
    std::string nmea;               // empty: no NMEA sentences sent
    std::string replay;             // an IGC log to replay; empty: none
    double speed = 1.0;             // the page's speed to begin with
};

// The gauges' working folder, held for this server while it lives: two servers started
// in one folder would rewrite each other's files. The default runs/serve, when another
// server holds it, gives way to runs/serve-2, -3 ...; a folder asked for is refused.
std::string held_working_folder(const std::string& requested, std::optional<FolderLock>& held) {
    std::string workdir = requested.empty() ? "runs/serve" : requested;
    for (int n = 2;; ++n) {
        std::error_code error;
        std::filesystem::create_directories(workdir, error);  // WorkDirectory says what is wrong with it
        if (error) return workdir;
        try {
            held.emplace(std::filesystem::absolute(workdir));
            return workdir;
        } catch (const FolderHeld&) {
            if (!requested.empty() || n > 99)
                throw HostError("another panel serve works in " + workdir + "; choose another --workdir");
            std::cerr << "panel serve: another panel serve works in " << workdir << "; this one works in runs/serve-"
                      << n << "\n";
            workdir = "runs/serve-" + std::to_string(n);
        }
    }
}

int serve(const ServeOptions& options) {
    const bool flies_scenario = !options.scenario.empty();
    if (flies_scenario && options.panel_given) {
        std::cerr << "panel serve: a scenario flies the panel of its own \"panel\" line: drop the panel \"" << options.panel
                  << "\" to fly --scenario " << options.scenario << ", or drop --scenario " << options.scenario
                  << " to fly the panel " << options.panel << " alone\n";
        return EXIT_USAGE;
    }
    const auto config = flies_scenario ? find_scenario_file(options.scenario) : find_panel_file(options.panel);
    const auto modules = options.modules.empty() ? default_modules_folder() : std::filesystem::absolute(options.modules);
    ReplayOptions replay;
    if (!options.replay.empty()) {
        replay.log_file = std::filesystem::absolute(options.replay);
        replay.panel_file = config;
        replay.modules_dir = modules;
    }

    // The port first: a second server on it stops here, before it loads a gauge.
    LiveFeed feed;
    LiveServer server(feed);
    int port = server.listen(options.host, options.port);
    std::optional<FolderLock> held;
    const std::string workdir = held_working_folder(options.workdir, held);
    // The NMEA output next, before a frame runs.
    std::unique_ptr<NmeaOutput> nmea = options.nmea.empty() ? nullptr : open_nmea_network(options.nmea);
    WorkDirectory directory(workdir);
    auto session = flies_scenario             ? std::make_unique<LiveSession>(read_whole_scenario(config, modules), modules, feed.sink())
                   : !options.replay.empty() ? std::make_unique<LiveSession>(replay, modules, feed.sink())
                                             : std::make_unique<LiveSession>(config, modules, feed.sink());
    LiveControls speed;
    speed.speed = options.speed;
    session->queue_controls(speed);
    for (const scenario::Problem& warning : session->warnings()) std::cerr << scenario::message(warning) << "\n";
    SnapshotFolder snapshots(directory.path() / "snapshots");
    LiveRoutes routes(*session, feed, snapshots);
    std::cout << "Serving " << config.string() << " at http://" << options.host << ":" << port
              << "/ (gauges run in " << directory.path().string() << "); Ctrl-C stops." << std::endl;
    if (nmea) {
        session->set_nmea_output(nmea.get());
        std::cout << "NMEA sentences once a simulated second to " << options.nmea << std::endl;
    }
    session->start();
    server.run(routes, {SIGINT, SIGTERM});
    session->stop();
    return 0;
}

}  // namespace

void add_serve_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<ServeOptions>();
    auto* command = app.add_subcommand("serve", "Fly a panel live and operate it in a web page.");
    auto* panel = command->add_option("panel", options->panel,
                        "Panel configuration: a file, or the name of one beside the program (glider, glider-audio, trainer)")
        ->capture_default_str();
    command->add_option("--modules", options->modules, "Folder of the gauge modules; default: the one beside the program")
        ->check(existing_folder());
    command->add_option("--host", options->host, "Address to listen on")->capture_default_str();
    command->add_option("--port", options->port, "Port to listen on")->capture_default_str()->check(whole_number(1, 65535));
    command->add_option("--workdir", options->workdir, "Folder the gauges run in and snapshots go to; default runs/serve");
    auto* scenario = command->add_option("--scenario", options->scenario,
                        "Fly a scenario (a file, or the name of one beside the program) instead: its own panel, its "
                        "flight, and what it does to the panel (tokens, clicks, held presses, failures) as its time "
                        "comes, at the page's speed; its snapshots are left to the page's button. Without it the "
                        "panel is held still and moved by the page's controls")
;
    command->add_option("--replay", options->replay,
                        "Replay a logged flight (an IGC file) on the panel instead, as `panel replay` flies it: the "
                        "aircraft from the log at the page's speed, the flight computer switched on, the sound with it; "
                        "it pauses at the log's end")
        ->check(CLI::ExistingFile)
        ->excludes(scenario);
    command->add_option("--speed", options->speed, "The page's speed to begin with, simulated seconds a second (1 to 60)")
        ->check(number_between(1.0, 60.0));
    command->add_option("--nmea", options->nmea,
                        "Send the flight's NMEA 0183 sentences once a simulated second ($PGRMZ, $POV, $GPRMC, "
                        "$GPGGA), at the page's pace: udp:HOST:PORT sends datagrams, tcp:PORT listens for glide "
                        "computers to connect. Needs --scenario (a flight). A reader that falls behind or goes away "
                        "loses sentences; the flight never waits for it")
        ->check(CLI::Validator(
            [](std::string& text) { return nmea_network_form_problem(text); }, "udp:HOST:PORT|tcp:PORT"))
        ->needs(scenario);
    command->callback([options, panel, &chosen] {
        options->panel_given = panel->count() > 0;
        chosen = [options] { return serve(*options); };
    });
}
