// The sweep's picture: the cross-country speed flown at each MacCready setting beside
// the theory's curve for the glider's polar and the climb the flights achieved (their
// mean, marked on the setting axis where the theory puts the best setting).
#pragma once

#include <filesystem>
#include <vector>

#include "host/sim/glider_polar.h"
#include "maccready_sweep.h"

// Draws sweep.png; throws std::runtime_error naming the file when it can't write it.
void write_sweep_chart(const std::vector<SweepRow>& rows, const GliderPolar& polar, const std::filesystem::path& png);
