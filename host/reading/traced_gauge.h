// A gauge of the panel under the module name scenarios call it by, as the trace, the
// flight chart and a scenario's panel read it.
#pragma once

#include <string>

#include "host/core/panel/gauge_instance.h"

struct TracedGauge {
    std::string module;
    const GaugeInstance* gauge;
};
