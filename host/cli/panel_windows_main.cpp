// panel.exe, the Windows host without drawing, on the same command line as panel: `probe`
// prints what a module's gauge shows, `run` flies a scenario (its trace, columns and
// summary, no pictures).
#include <windows.h>

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "command_line.h"
#include "panel_version.h"

int main(int argc, char** argv) {
    // A module that fails to load is reported in our message, not in a dialog box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    CLI::App app{"panel: load gauge modules, drive them with a simulated aircraft, probe them and fly scenarios."};
    app.set_version_flag("--version", std::string("panel ") + PANEL_VERSION);
    std::function<int()> chosen;
    add_probe_subcommand(app, chosen);
    add_run_subcommand(app, chosen);
    return run_command_line(app, argc, argv, chosen);
}
