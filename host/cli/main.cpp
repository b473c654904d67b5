// The `panel` command: draw a gauge or a whole panel, print a module's declared records,
// probe what a gauge shows, fly a scenario (or sweep one over MacCready settings), serve
// the live panel in a web page, make the flight computer's glider file, or read an IGC log.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "command_line.h"
#include "igc_command.h"
#include "panel_version.h"
#include "polar_command.h"
#include "render_command.h"
#include "render_panel_command.h"
#include "replay_command.h"
#include "serve_command.h"
#include "sweep_command.h"

int main(int argc, char** argv) {
    CLI::App app{"panel: load gauge modules, drive them with a simulated aircraft, draw, inspect and fly them."};
    app.set_version_flag("--version", std::string("panel ") + PANEL_VERSION);
    std::function<int()> chosen;
    add_render_subcommand(app, chosen);
    add_render_panel_subcommand(app, chosen);
    add_probe_subcommand(app, chosen);
    add_run_subcommand(app, chosen);
    add_serve_subcommand(app, chosen);
    add_sweep_subcommand(app, chosen);
    add_polar_subcommand(app, chosen);
    add_igc_subcommand(app, chosen);
    add_replay_subcommand(app, chosen);
    return run_command_line(app, argc, argv, chosen);
}
