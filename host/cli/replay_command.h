// `panel replay FILE.igc`: fly a logged flight through a panel into a run folder — the
// trace with the log's values beside the gauges', flight.igc, the chart, the snapshots
// at the flight's moments and the summary with every climb — with a progress bar.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

void add_replay_subcommand(CLI::App& app, std::function<int()>& chosen);
