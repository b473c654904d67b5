// `panel igc FILE`: an IGC flight log in brief, or what keeps it from being read.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

void add_igc_subcommand(CLI::App& app, std::function<int()>& chosen);
