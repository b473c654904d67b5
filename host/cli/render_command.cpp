// `panel render MODULE -o FILE` and `panel inspect MODULE`: one gauge drawn after some
// frames, or its declared records as JSON.
#include <filesystem>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "host/render/gauge_renderer.h"
#include "host/run/simulation.h"
#include "host/run/work_directory.h"
#include "host/run/writable_folder.h"
#include "inspect_json.h"
#include "picture_file.h"
#include "program_paths.h"
#include "stop_signals.h"
#include "render_command.h"

namespace fs = std::filesystem;

namespace {

struct RenderOptions {
    std::string module;
    FrameInputs inputs;
    double scale = 1.0;
    std::string out;
    std::string workdir;
};

int render(const RenderOptions& options) {
    const StopSignals signals;  // made first, so gone last: after the working folder is removed
    const std::string module = find_module_file(options.module).string();
    const fs::path out = fs::absolute(options.out);
    make_writable_folder(out.parent_path(), "the picture");

    WorkDirectory directory(options.workdir);
    Simulation simulation;
    set_tokens(simulation, options.inputs);
    GaugeInstance& gauge = simulation.panel().load_gauge(module);
    run_frames(simulation, options.inputs);
    GaugeRenderer renderer;
    write_picture(CairoImage(renderer.render(gauge, options.scale), cairo_surface_destroy), out);
    return 0;
}

struct InspectOptions {
    std::string module;
    std::string workdir;
};

int inspect(const InspectOptions& options) {
    const StopSignals signals;  // made first, so gone last: after the working folder is removed
    const std::string module = find_module_file(options.module).string();
    WorkDirectory directory(options.workdir);
    Simulation simulation;
    GaugeInstance& gauge = simulation.panel().load_gauge(module);
    std::cout << inspect_gauge(gauge).dump(2) << "\n";
    return 0;
}

}  // namespace

void add_render_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<RenderOptions>();
    auto* command = app.add_subcommand("render", "Load a module, set tokens, run frames and draw the gauge to a picture.");
    add_module_argument(*command, options->module);
    add_frame_inputs(*command, options->inputs, "--set 0x3D=54 (airspeed, knots)");
    command->add_option("--scale", options->scale, "Drawing scale of the face")
        ->capture_default_str()
        ->check(number_between(0.05, 16.0));
    add_picture_output(*command, options->out);
    command->add_option("--workdir", options->workdir,
                        "Folder the gauges run in (their data files land there); default: a fresh temporary folder");
    command->callback([options, &chosen] { chosen = [options] { return render(*options); }; });

    auto inspected = std::make_shared<InspectOptions>();
    auto* inspect_command = app.add_subcommand("inspect", "Print a module's declared records as JSON.");
    add_module_argument(*inspect_command, inspected->module);
    inspect_command->add_option("--workdir", inspected->workdir, "Folder the gauge runs in; default: a fresh temporary folder");
    inspect_command->callback([inspected, &chosen] { chosen = [inspected] { return inspect(*inspected); }; });
}
