// Our gauges' mouse areas by name: one table that says, for each module, every child area
// of its mouse list as the host installs it (on the face, in face pixels) with a name and
// what a click there does. `panel inspect`, the live page's tooltips and /areas, and the
// scenarios' `click GAUGE AREA` and `press GAUGE AREA` read it; a test holds it against
// each module's mouse list as loaded.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/core/panel/gauge_instance.h"

struct NamedArea {
    const char* module;  // the module file's name, e.g. "QT.T-KOR"
    const char* name;    // one word, e.g. "GO"; matched without regard to case
    PIXBOX box;          // on the face, in face pixels
    const char* does;    // what a click there does
};

// Every row, gauge by gauge in the order of its mouse list.
std::span<const NamedArea> named_areas();
// The area of a module by name (any case), or null.
const NamedArea* named_area(std::string_view module, std::string_view name);
// The row of a module's area installed at that face box, or null for one not in the table.
const NamedArea* area_at(std::string_view module, PIXBOX box);
// A module's area names, "knob, GO, left, right, up, down", or "none".
std::string area_names_of(std::string_view module);
// Where a click on a named area of the gauge goes: the middle of its box.
std::optional<PIXPOINT> named_area_point(const GaugeInstance& gauge, std::string_view name);
