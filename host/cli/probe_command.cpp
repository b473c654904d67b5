// `panel probe MODULE`: load a module, set tokens, run frames and print what every
// element shows and the events sent; the same on Linux and in panel.exe under Wine.
#include <filesystem>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "host/run/probe.h"
#include "host/run/simulation.h"
#include "host/run/work_directory.h"
#include "program_paths.h"

namespace {

struct ProbeOptions {
    std::string module;
    std::vector<std::string> settings;
    int64_t frames = 100;
    std::string workdir;
};

int probe(const ProbeOptions& options) {
    const std::vector<TokenSetting> tokens = token_settings(options.settings);
    const std::string module = find_module_file(options.module).string();
    WorkDirectory directory(options.workdir);
    Simulation simulation;
    for (const TokenSetting& setting : tokens) simulation.aircraft().set(setting.token, setting.value);
    GaugeInstance& gauge = simulation.panel().load_gauge(module);
    warn_unread(simulation.panel(), tokens, {}, std::cerr);
    simulation.run_frames(options.frames);
    write_probe_report(std::cout, simulation.panel(), gauge);
    return 0;
}

}  // namespace

void add_probe_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<ProbeOptions>();
    auto* command = app.add_subcommand("probe",
                                       "Load a module, set tokens, run frames and print what each element shows and "
                                       "the events sent, the same on Linux and in panel.exe on Windows.");
    command->add_option("module", options->module,
                        "The gauge module: a file, or the name of one beside the program (QT.SM-008)")
        ->required();
    command->add_option("--set", options->settings,
                        "Set a simulator token before the first frame, e.g. --set 0x3D=54 (airspeed, knots). Repeatable.")
        ->check(token_setting_text());
    command->add_option("--frames", options->frames, "Frames to run, 18 per simulated second")
        ->capture_default_str()
        ->check(whole_number(0, 10000000));
    command->add_option("--workdir", options->workdir, "Folder the gauge runs in; default: a fresh temporary folder");
    command->callback([options, &chosen] { chosen = [options] { return probe(*options); }; });
}
