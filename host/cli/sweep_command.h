// `panel sweep SCENARIO --maccready FROM:TO:STEP`: the scenario flown once per MacCready
// setting by the pilot who flies by the flight computer, flights in parallel processes;
// sweep.csv, sweep.png and the table printed.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// Adds the subcommand to the app; parsing it sets `chosen` to its run.
void add_sweep_subcommand(CLI::App& app, std::function<int()>& chosen);
