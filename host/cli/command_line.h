// What every subcommand of panel and panel.exe shares on the command line: checks of
// numbers and names that say which option and what range, the token settings, the
// warnings for settings no gauge reads, and the one way a run of the program ends.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/core/panel.h"
#include "host/run/token_setting.h"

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
// An existing file, not a folder: what --modules, a module or a panel file must be.
CLI::Validator existing_folder();

// Warns on err about each token set and failure made active that no gauge on the panel
// reads or names: "panel: warning: no gauge on the panel reads token 0x99 (--set)".
void warn_unread(const Panel& panel, const std::vector<TokenSetting>& tokens, const std::vector<uint32_t>& failures,
                 std::ostream& err);

// Parses the command line and runs the subcommand chosen (each subcommand's parse sets
// `chosen`), naming an unknown command, printing what is wrong with a command line
// (exit 2), a failure as "panel: what went wrong" (exit 1), and passing on the exit
// code the subcommand returns.
int run_command_line(CLI::App& app, int argc, char** argv, const std::function<int()>& chosen);

// The subcommands both programs offer: probe a module, fly a scenario.
void add_probe_subcommand(CLI::App& app, std::function<int()>& chosen);
void add_run_subcommand(CLI::App& app, std::function<int()>& chosen);
