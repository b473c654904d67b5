// `panel render` and `panel inspect`: one gauge drawn, or its declared records as JSON.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

void add_render_subcommand(CLI::App& app, std::function<int()>& chosen);
