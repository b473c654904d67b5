// The probe's report: what every element of a gauge shows and which events it sent, in a
// text form that is the same on every platform for the same run (one line per fact,
// numbers with 17 significant digits).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/core/panel/panel.h"

// Prints the gauge's name, one line per element in chain order, then one per event sent.
void write_probe_report(std::ostream& out, const Panel& panel, const GaugeInstance& gauge);

