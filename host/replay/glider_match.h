// A logged glider type matched to the library's names as pilots write them: case,
// spaces, hyphens and dots aside ("DUO DISCUS", "duo-discus"), and a span in brackets
// aside when the library or the log has none ("ASG-29 (18m)" for "ASG29"); a name that
// gives a span matches only a library name of that span, when the library has one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The library name the logged type names, or none.
std::optional<std::string> match_glider_name(std::string_view logged, const std::vector<std::string>& library);
