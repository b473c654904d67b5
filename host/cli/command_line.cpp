// Validators with messages that name the option and its range, and the program's exit.
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>

#include "host/core/base/frame_clock.h"
#include "host/core/base/hex_text.h"
#include "host/core/base/host_error.h"
#include "host/core/panel/gauge_reads.h"
#include "host/scenario/glider_choice.h"
#include "host/scenario/scenario.h"
#include "host/scenario/scenario_panel.h"
#include "program_paths.h"
#include "progress_bar.h"
#include "stop_signals.h"

namespace {

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

// Frames from which running them shows a progress bar: a simulated minute.
constexpr int64_t LONG_RUN_FRAMES = FRAMES_PER_SECOND * 60;

// The number of single-letter edits that turn one word into the other.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The first word on the command's line that looks like an option it does not know,
// with the nearest it does know, as a sentence; empty when every option word is known.
std::string unknown_option_sentence(const CLI::App& command, int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        const std::string word = std::string(argv[i]).substr(0, std::string(argv[i]).find('='));
        if (word == "--") break;
        double number = 0.0;
        const bool is_number = std::from_chars(word.data(), word.data() + word.size(), number).ec == std::errc();
        if (word.size() < 2 || word[0] != '-' || is_number || command.get_option_no_throw(word) != nullptr) continue;
        std::string nearest;
        size_t nearest_distance = 3;  // more edits than this is another word, not a slip
        for (const CLI::Option* option : command.get_options()) {
            std::vector<std::string> names;
            for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
            for (const std::string& name : option->get_snames()) names.push_back("-" + name);
            for (const std::string& name : names)
                if (const size_t distance = edit_distance(word, name); distance < nearest_distance) {
                    nearest = name;
                    nearest_distance = distance;
                }
        }
        const std::string help = "panel " + command.get_name() + " --help";
        return "panel " + command.get_name() + ": unknown option " + in_quotes(word) +
               (nearest.empty() ? "; " + help + " lists the options" : "; did you mean " + nearest + "? (" + help + " lists the options)");
    }
    return {};
}

}  // namespace

CLI::Validator whole_number(long long low, long long high) {
    const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [=](std::string& text) {
            long long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
                return "expected " + range + ", not " + in_quotes(text);
            return std::string();
        },
        range);
}

CLI::Validator number_between(double low, double high) {
    char range[96];
    std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
    const std::string description = range;
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
                value < low || value > high)
                return "expected " + description + ", not " + in_quotes(text);
            return std::string();
        },
        description);
}

CLI::Validator token_setting_text() {
    return CLI::Validator(
        [](std::string& text) {
            try {
                parse_token_setting(text);
            } catch (const std::invalid_argument& e) {
                return std::string(e.what());
            }
            return std::string();
        },
        "TOKEN=VALUE");
}

std::vector<TokenSetting> token_settings(const std::vector<std::string>& texts) {
    std::vector<TokenSetting> settings;
    for (const std::string& text : texts) settings.push_back(parse_token_setting(text));
    return settings;
}

CLI::Validator existing_folder() {
    return CLI::Validator(
        [](std::string& text) {
            std::error_code error;
            if (!std::filesystem::is_directory(text, error)) return "no such folder: " + in_quotes(text);
            return std::string();
        },
        "FOLDER");
}

CLI::Validator writable_file() {
    return CLI::Validator(
        [](std::string& text) {
            std::error_code error;
            const std::filesystem::path path(text);
            const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
            if (text.empty() || std::filesystem::is_directory(path, error)) return "a folder, not a file: " + in_quotes(text);
            if (!std::filesystem::is_directory(folder, error)) return "no such folder for " + in_quotes(text);
            return std::string();
        },
        "FILE");
}

void add_module_argument(CLI::App& command, std::string& module) {
    command.add_option("module", module, "The gauge module: a file, or the name of one beside the program (QT.SM-008), or its gauge's name (\"Luchtsnelheidsmeter (300 km/u)\")")
        ->required();
}

void add_frame_inputs(CLI::App& command, FrameInputs& inputs, const char* set_example) {
    command.add_option("--set", inputs.settings,
                       std::string("Set a simulator token before the first frame, e.g. ") + set_example + ". Repeatable.")
        ->check(token_setting_text());
    command.add_option("--frames", inputs.frames, "Frames to run first, 18 per simulated second")
        ->capture_default_str()
        ->check(whole_number(0, 10000000));
    command.add_option("--failure", inputs.failures, "Make a simulator failure key active. Repeatable.")
        ->check(whole_number(1, 4294967295));
}

void set_tokens(Simulation& simulation, const FrameInputs& inputs) {
    for (const TokenSetting& setting : token_settings(inputs.settings))
        simulation.aircraft().set(setting.token, setting.value);
}

void run_frames(Simulation& simulation, const FrameInputs& inputs) {
    std::set<uint32_t> read, named;
    for (const auto& gauge : simulation.panel().gauges()) {
        read.merge(tokens_read(*gauge));
        named.merge(failure_keys(*gauge));
    }
    for (const TokenSetting& setting : token_settings(inputs.settings))
        if (read.count(setting.token) == 0)
            std::cerr << "panel: warning: no gauge on the panel reads token " << hex_text(setting.token) << " (--set)\n";
    for (uint32_t key : inputs.failures) {
        if (named.count(key) == 0)
            std::cerr << "panel: warning: no gauge on the panel has failure " << key << " (--failure)\n";
        simulation.panel().failures().set(key, true);
    }
    // Frame by frame, so that Ctrl-C stops between two and a long run shows its progress.
    const bool show = inputs.frames >= LONG_RUN_FRAMES && standard_error_is_terminal();
    const int64_t start_ms = simulation.clock().now_ms();
    const int64_t end_ms = start_ms + inputs.frames * 1000 / FRAMES_PER_SECOND;
    ProgressBar bar;
    for (int64_t frame = 0; frame < inputs.frames; ++frame) {
        simulation.run_frame();
        throw_if_stopped(simulation.clock().now_ms());
        if (show) bar(simulation.clock().now_ms() - start_ms, end_ms - start_ms);
    }
}

int run_command_line(CLI::App& app, int argc, char** argv, const std::function<int()>& chosen) {
    // Scenarios name gliders of the library beside the program; without one, only polar files.
    try {
        set_glider_library(find_glider_library());
    } catch (const HostError&) {
    }
    // A scenario's "panel glider" names a panel beside the program, as the command line does.
    try {
        set_panels_folder(panels_folder());
    } catch (const HostError&) {
    }
    app.require_subcommand(1);
    // Options start with "-" on every platform: a path such as "/tmp/x" is a path under Wine too.
    app.allow_windows_style_options(false);
    for (CLI::App* command : app.get_subcommands({})) command->allow_windows_style_options(false);
    // A first word that is no option and no subcommand is named as what it is.
    if (argc > 1 && argv[1][0] != '-') {
        bool known = false;
        std::string commands;
        for (const CLI::App* command : app.get_subcommands({})) {
            known = known || command->get_name() == argv[1];
            commands += (commands.empty() ? "" : ", ") + command->get_name();
        }
        if (!known) {
            std::cerr << "panel: unknown command " << in_quotes(argv[1]) << "; the commands are " << commands
                      << " (panel --help tells more)\n";
            return EXIT_USAGE;
        }
    }
    try {
        app.parse(argc, argv);
        return chosen ? chosen() : EXIT_USAGE;
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help, --version
    } catch (const CLI::ExtrasError& e) {
        // An option misspelled is named with the one meant, not as arguments "not expected".
        const CLI::App* command = argc > 1 && argv[1][0] != '-' ? app.get_subcommand(argv[1]) : nullptr;
        const std::string sentence = command ? unknown_option_sentence(*command, argc, argv) : std::string();
        if (sentence.empty()) app.exit(e);
        else std::cerr << sentence << "\n";
        return EXIT_USAGE;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return EXIT_USAGE;
    } catch (const Stopped& stopped) {
        std::cerr << "panel: " << stopped.what() << "\n";
        return 128 + stopped.signal;
    } catch (const scenario::ScenarioError& e) {
        std::cerr << e.what() << "\n";
        return EXIT_FAILED;
    } catch (const std::exception& e) {
        std::cerr << "panel: " << e.what() << "\n";
        return EXIT_FAILED;
    }
}
