// The sweep's picture: the cross-country speed flown at each MacCready setting beside
// the theory's curve for the glider's polar and the climb the flights achieved (their
// mean, marked on the setting axis where the theory puts the best setting).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "host/sim/glider_polar.h"

// One flight of the sweep as its table and its chart show it.
struct SweepRow {
    double maccready_ms = 0.0;
    double task_s = 0.0;
    double distance_km = 0.0;
    double speed_kmh = 0.0;                  // average cross-country speed
    double climb_ms = 0.0;                   // achieved average climb
    double circling_share = 0.0;             // of the task's time
    std::optional<double> arrival_height_m;  // none: not arrived
    double theory_kmh = 0.0;                 // for the same polar and the achieved climb
};

// Draws sweep.png; throws std::runtime_error naming the file when it can't write it.
void write_sweep_chart(const std::vector<SweepRow>& rows, const GliderPolar& polar, const std::filesystem::path& png);
