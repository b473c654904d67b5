// The render-panel subcommand: a panel configuration's gauges in one panel, drawn to a picture.
#include "render_panel_command.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "host/core/base/host_error.h"
#include "host/core/panel/panel_layout.h"
#include "host/render/panel_renderer.h"
#include "host/run/simulation.h"
#include "host/run/work_directory.h"
#include "host/run/writable_folder.h"
#include "picture_file.h"
#include "program_paths.h"
#include "stop_signals.h"

namespace fs = std::filesystem;

namespace {

struct RenderPanelOptions {
    std::string panel_file;
    std::string modules_dir;  // empty: the modules folder beside the panel program
    std::string window;       // empty: the first window
    FrameInputs inputs;
    double scale = 1.0;
    std::string out;
    std::string workdir;
};

const PanelLayout& chosen_window(const std::vector<PanelLayout>& layouts, const std::string& window,
                                 const std::string& file) {
    if (window.empty()) return layouts.front();
    std::string windows;
    for (const PanelLayout& layout : layouts) {
        if (layout.section == window) return layout;
        windows += (windows.empty() ? "" : ", ") + layout.section;
    }
    throw HostError(file + ": no [" + window + "] section; the windows are " + windows);
}

int render_panel(const RenderPanelOptions& options) {
    const StopSignals signals;  // made first, so gone last: after the working folder is removed
    // Every path is taken before the gauges move into their working folder.
    const PanelConfig config = read_panel_config(find_panel_file(options.panel_file));
    const fs::path modules = options.modules_dir.empty() ? default_modules_folder() : fs::absolute(options.modules_dir);
    const fs::path out = fs::absolute(options.out);
    make_writable_folder(out.parent_path(), "the picture");

    WorkDirectory directory(options.workdir);
    Simulation simulation;
    set_tokens(simulation, options.inputs);
    const std::vector<PanelLayout> layouts = load_panel_layout(simulation.panel(), config, modules);
    const PanelLayout& layout = chosen_window(layouts, options.window, config.file);
    run_frames(simulation, options.inputs);

    GaugeRenderer renderer;
    write_picture(CairoImage(render_panel(renderer, layout, options.scale), cairo_surface_destroy), out);
    return 0;
}

}  // namespace

void add_render_panel_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<RenderPanelOptions>();
    auto* command = app.add_subcommand(
        "render-panel", "Load every gauge of a panel configuration into one panel (one working folder, one "
                        "simulated clock), run frames and draw a window of it to a picture.");
    command->add_option("panel", options->panel_file,
                        "The panel configuration: a file, or the name of one beside the program (glider, glider-audio, trainer)")
        ->required();
    command->add_option("--modules", options->modules_dir,
                        "Folder holding the gauge modules; default: the modules beside this program")
        ->check(existing_folder());
    command->add_option("--window", options->window, "The window section to draw, e.g. Window00; default: the first");
    add_frame_inputs(*command, options->inputs, "--set 0x41=256 (climb, 1/256 m/s)");
    command->add_option("--scale", options->scale, "Drawing scale of the panel")
        ->capture_default_str()
        ->check(number_between(0.05, 8.0));
    add_picture_output(*command, options->out);
    command->add_option("--workdir", options->workdir,
                        "Folder the gauges run in (their data files land there); default: a fresh temporary folder");
    command->callback([options, &chosen] { chosen = [options] { return render_panel(*options); }; });
}
