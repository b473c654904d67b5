// What the pilot reads off the flight computer's LCD, as plain numbers: the run layer
// samples the display into it every frame and hands it to the flight, so the flight
// knows what is shown, never how it is drawn.
#pragma once

#include <optional>

struct ComputerReading {
    bool on = false;              // the LCD shows anything at all
    bool maccready_page = false;  // on, and the title line shows the MacCready setting
    std::optional<double> maccready_ms;  // that setting, on the MacCready page
    // The PULL/PUSH column: none while it is blank; -4 to -1 PULL bars (fly slower), 0 the
    // centre line alone, 1 to 4 PUSH bars (fly faster).
    std::optional<int> speed_command_bars;
    // The altitude difference readout [m], positive with height to spare; none while the
    // readout shows something else, or nothing.
    std::optional<double> altitude_difference_m;
    // The goal's distance on the MacCready page [km]; none on other pages or when blank.
    std::optional<double> goal_distance_km;
};
