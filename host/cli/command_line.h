// What every subcommand of panel and panel.exe shares on the command line: checks of
// numbers and names that say which option and what range, the token settings, the
// warnings for settings no gauge reads, and the one way a run of the program ends.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/cli/token_setting.h"
#include "host/core/panel/panel.h"
#include "host/run/simulation.h"

// Exit codes: a failure, a command line that cannot be used, a run stopped by a signal (128 + its number).
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// A whole number from low to high: `--frames: expected a whole number from 0 to 10000000, not "abc"`.
CLI::Validator whole_number(long long low, long long high);
// A number from low to high; nan and inf are refused.
CLI::Validator number_between(double low, double high);
// TOKEN=VALUE, the token decimal or 0x hexadecimal.
CLI::Validator token_setting_text();
std::vector<TokenSetting> token_settings(const std::vector<std::string>& texts);
// An existing folder: what --modules must be.
CLI::Validator existing_folder();
// A file that can be made: in an existing folder, and not a folder itself.
CLI::Validator writable_file();

// The module a command loads: a positional file, or a name found beside the program.
void add_module_argument(CLI::App& command, std::string& module);

// What the commands that load gauges and run frames before they look take: tokens set
// before the first frame, failures made active, and how many frames run.
struct FrameInputs {
    std::vector<std::string> settings;  // TOKEN=VALUE
    std::vector<uint32_t> failures;
    int64_t frames = 100;
};
// Adds --set (its help showing set_example), --frames and --failure.
void add_frame_inputs(CLI::App& command, FrameInputs& inputs, const char* set_example);
// Sets the tokens; before the gauges load, so that their first update reads them.
void set_tokens(Simulation& simulation, const FrameInputs& inputs);
// Once the gauges are loaded: warns on standard error about each token set and failure
// made active that no gauge reads or names ("panel: warning: no gauge on the panel reads
// token 0x99 (--set)"), makes the failures active and runs the frames.
void run_frames(Simulation& simulation, const FrameInputs& inputs);

// Parses the command line and runs the subcommand chosen (each subcommand's parse sets
// `chosen`), naming an unknown command, printing what is wrong with a command line
// (exit 2), a failure as "panel: what went wrong" (exit 1), and passing on the exit
// code the subcommand returns.
int run_command_line(CLI::App& app, int argc, char** argv, const std::function<int()>& chosen);

// The subcommands both programs offer: probe a module, fly a scenario.
void add_probe_subcommand(CLI::App& app, std::function<int()>& chosen);
void add_run_subcommand(CLI::App& app, std::function<int()>& chosen);
