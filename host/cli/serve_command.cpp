// `panel serve`: loads a panel, or a scenario and its panel, flies it on a thread of its
// own and serves the page, its frames and its state on 127.0.0.1 unless told otherwise,
// until interrupted. A port another program listens on is an error that names it.
#include "serve_command.h"

#include <csignal>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "host/run/work_directory.h"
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
    std::string nmea;               // empty: no NMEA sentences sent
};

int serve(const ServeOptions& options) {
    const bool flies_scenario = !options.scenario.empty();
    const auto config = flies_scenario ? find_scenario_file(options.scenario) : find_panel_file(options.panel);
    const auto modules = options.modules.empty() ? default_modules_folder() : std::filesystem::absolute(options.modules);
    std::string workdir = options.workdir.empty() ? "runs/serve" : options.workdir;

    // The port first: a second server on it stops here, before it loads a gauge.
    LiveFeed feed;
    LiveServer server(feed);
    int port = server.listen(options.host, options.port);
    // The NMEA output next, before a frame runs.
    std::unique_ptr<NmeaOutput> nmea = options.nmea.empty() ? nullptr : open_nmea_network(options.nmea);
    WorkDirectory directory(workdir);
    auto session = flies_scenario
                       ? std::make_unique<LiveSession>(read_whole_scenario(config, modules), modules, feed.sink())
                       : std::make_unique<LiveSession>(config, modules, feed.sink());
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
                        "Panel configuration: a file, or the name of one beside the program (glider, trainer)")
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
        ->excludes(panel);
    command->add_option("--nmea", options->nmea,
                        "Send the flight's NMEA 0183 sentences once a simulated second ($PGRMZ, $POV, $GPRMC, "
                        "$GPGGA), at the page's pace: udp:HOST:PORT sends datagrams, tcp:PORT listens for glide "
                        "computers to connect. Needs --scenario (a flight). A reader that falls behind or goes away "
                        "loses sentences; the flight never waits for it")
        ->check(CLI::Validator(
            [](std::string& text) { return nmea_network_form_problem(text); }, "udp:HOST:PORT|tcp:PORT"))
        ->needs(scenario);
    command->callback([options, &chosen] { chosen = [options] { return serve(*options); }; });
}
