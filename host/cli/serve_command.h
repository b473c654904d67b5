// `panel serve`: the live panel in a web page.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// Adds the subcommand to the app; parsing it sets `chosen` to its run.
void add_serve_subcommand(CLI::App& app, std::function<int()>& chosen);
