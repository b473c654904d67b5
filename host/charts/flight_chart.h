// The flight chart: the flight over simulated time, one strip each for the altitude (with
// the ground and the goal's arrival height), the airspeed with the pilot's target, the
// climb rates (the variometer's needle, the flight computer's Net readout and the air's
// own rising speed) and the speed command as PULL/PUSH bars; the pilot's moments as bands
// behind the strips and the snapshots as marks. Drawn to PNG.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ChartSample {
    double time_s = 0.0;
    double altitude_m = 0.0;
    double ias_kmh = 0.0;
    double target_kmh = 0.0;       // the indicated airspeed the pilot (or the controls) ask for
    double vario_ms = 0.0;         // the variometer needle's value
    double air_rising_ms = 0.0;    // the simulated air's own rising speed where the glider is
    double net_readout_ms = 0.0;   // what the flight computer's Net readout shows; NaN while no page shows it
    int speed_command = 0;         // 0 blank, 1 to 4 PULL with 4 to 1 bars, 5 centre, 6 to 9 PUSH 1 to 4 bars
};

struct ChartMoment {
    double from_s;
    std::string name;  // "tow", "cruise", "climb", "final-glide", "arrived", "pilot-off"
};

struct ChartMark {
    double time_s;
    std::string name;
};

struct FlightChartData {
    std::vector<ChartSample> samples;   // one a simulated second
    std::vector<ChartMoment> moments;   // each from its first second on, in time order
    std::vector<ChartMark> snapshots;
    double ground_m = 0.0;
    double goal_arrival_m = 0.0;        // the goal's elevation and the safety height
    std::string glider;                 // "ASK-21 at 468 kg"; empty: the built-in polar, not named
};

// Draws the chart; throws std::runtime_error naming the file when it can't write it.
void write_flight_chart(const FlightChartData& chart, const std::filesystem::path& png);
