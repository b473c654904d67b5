// `panel polar GLIDER`: the flight computer's glider file for a glider of the library or
// a polar file, with what a pilot checks; `panel polar --check FILE`: whether the
// computer takes a glider file; `panel polar --list`: the library; `panel polar --fit
// SOURCE`: the polar a flight flew (flown_polar_command.h).
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

void add_polar_subcommand(CLI::App& app, std::function<int()>& chosen);
