// What the flight chart reads off the panel, once a simulated second: the variometer's
// needle, and the flight computer's Net readout (its LCD texts, in the units its mode
// shows) and its PULL/PUSH column, beside the flight's own figures. The gauges are read
// by their elements' names; a gauge not on the panel leaves its line empty.
#pragma once

#include <string_view>
#include <vector>

#include "flight_chart.h"
#include "host/reading/traced_gauge.h"
#include "host/sim/aircraft.h"
#include "host/sim/flight_sample.h"

class FlightChartSampler {
public:
    // Reads the gauges of this list, which must outlive the sampler.
    explicit FlightChartSampler(const std::vector<TracedGauge>& gauges) : gauges_(gauges) {}

    // Adds the frame's point to the chart when its simulated second has none yet, and
    // the pilot's moment when it changed. target_kmh is the airspeed the pilot asks for;
    // the aircraft's units-of-measure token says the units the flight computer shows.
    void sample(const FlightSample& sample, double target_kmh, const Aircraft& aircraft, FlightChartData& chart) const;

private:
    const ElementState* element_of(std::string_view module, std::string_view name) const;

    const std::vector<TracedGauge>& gauges_;
};

// The Net readout's value in m/s from the texts of its whole part and tenths: units
// modes 0 and 1 show knots. NaN for a readout that shows no number (blank, or dashes).
double net_readout_ms(std::string_view whole, std::string_view tenths, double units_mode);
