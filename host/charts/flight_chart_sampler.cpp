// The chart's reading of the panel: elements by name, the flight computer's LCD texts
// parsed back into the climb rate they show.
#include "flight_chart_sampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/simulator_tokens.h"
#include "frame/units.h"
#include "host/reading/element_names.h"
#include "host/reading/element_report.h"

void FlightChartSampler::sample(const FlightSample& sample, double target_kmh, const Aircraft& aircraft,
                                FlightChartData& chart) const {
    if (!chart.samples.empty() && sample.time_ms / 1000 == int64_t(chart.samples.back().time_s)) return;
    // The needle's value counts 1/256 m/s, as the vertical speed token does.
    const ElementState* needle = element_of("QT.VRX-80", "needle");
    const ElementState* command = element_of("QT.T-KOR", "speed_command");
    const ElementState* net_whole = element_of("QT.T-KOR", "net_whole");
    const ElementState* net_tenths = element_of("QT.T-KOR", "net_tenths");
    ChartSample point;
    point.time_s = double(sample.time_ms / 1000);
    point.altitude_m = sample.altitude_m;
    point.ias_kmh = sample.indicated_airspeed_kmh;
    point.target_kmh = target_kmh;
    point.vario_ms = needle ? needle->value / VERTICAL_SPEED_256THS_PER_MS : 0.0;
    point.air_rising_ms = sample.air_rising_ms;
    const double units_mode = aircraft.read(TOKEN_UNITS_OF_MEASURE).n;
    point.net_readout_ms = net_whole && net_tenths ? net_readout_ms(report_element(*net_whole).shown[0].text,
                                                                    report_element(*net_tenths).shown[0].text, units_mode)
                                                   : std::nan("");
    point.speed_command = command ? std::max(0, command->picture) : 0;
    chart.samples.push_back(point);
    const std::string moment = sample.pilot_on ? pilot_phase_name(sample.phase) : "pilot-off";
    if (chart.moments.empty() || chart.moments.back().name != moment) chart.moments.push_back({point.time_s, moment});
}

const ElementState* FlightChartSampler::element_of(std::string_view module, std::string_view name) const {
    for (const TracedGauge& traced : gauges_)
        if (traced.module == module) return element_named(*traced.gauge, name);
    return nullptr;
}

double net_readout_ms(std::string_view whole, std::string_view tenths, double units_mode) {
    const std::string text = std::string(whole) + "." + std::string(tenths);
    char* end = nullptr;
    const double shown = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nan("");  // blank, or dashes
    // Units modes 0 and 1 show knots.
    return units_mode < 2 ? shown / KNOTS_PER_MS : shown;
}
