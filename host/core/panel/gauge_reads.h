// What a gauge reads of the simulator: the tokens of its elements' sources and of the
// variables it binds, and the failure keys its elements' failure lists name. The host
// warns about a token or a failure set that no gauge on the panel reads.
#pragma once

#include <cstdint>
#include <set>

#include "gauge_instance.h"

std::set<uint32_t> tokens_read(const GaugeInstance& gauge);
std::set<uint32_t> failure_keys(const GaugeInstance& gauge);
