// `panel render-panel PANEL -o FILE`: every gauge of a panel configuration in one panel,
// frames run, one window drawn.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

void add_render_panel_subcommand(CLI::App& app, std::function<int()>& chosen);
