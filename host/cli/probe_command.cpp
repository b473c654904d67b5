// `panel probe MODULE`: load a module, set tokens, run frames and print what every
// element shows and the events sent; the same on Linux and in panel.exe under Wine.
#include <filesystem>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "host/reading/probe.h"
#include "host/run/simulation.h"
#include "host/run/work_directory.h"
#include "program_paths.h"
#include "stop_signals.h"

namespace {

struct ProbeOptions {
    std::string module;
    FrameInputs inputs;
    std::string workdir;
};

int probe(const ProbeOptions& options) {
    const StopSignals signals;  // made first, so gone last: after the working folder is removed
    const std::string module = find_module_file(options.module).string();
    WorkDirectory directory(options.workdir);
    Simulation simulation;
    set_tokens(simulation, options.inputs);
    GaugeInstance& gauge = simulation.panel().load_gauge(module);
    run_frames(simulation, options.inputs);
    write_probe_report(std::cout, simulation.panel(), gauge);
    return 0;
}

}  // namespace

void add_probe_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<ProbeOptions>();
    auto* command = app.add_subcommand("probe",
                                       "Load a module, set tokens, run frames and print what each element shows and "
                                       "the events sent, the same on Linux and in panel.exe on Windows.");
    add_module_argument(*command, options->module);
    add_frame_inputs(*command, options->inputs, "--set 0x3D=54 (airspeed, knots)");
    command->add_option("--workdir", options->workdir, "Folder the gauge runs in; default: a fresh temporary folder");
    command->callback([options, &chosen] { chosen = [options] { return probe(*options); }; });
}
