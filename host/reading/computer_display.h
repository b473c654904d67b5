// The flight computer's LCD read as a pilot reads it: the title line (on, on which page,
// the MacCready setting), the PULL/PUSH column and the altitude difference readout, from
// our flight computer's elements by name, into the plain reading the simulated pilot
// flies by.
#pragma once

#include <optional>
#include <string_view>

#include "host/core/panel/panel.h"
#include "host/sim/computer_reading.h"

// The speed command's picture as bars: none for blank (0, or no picture), -4 to -1 for
// PULL (pictures 1 to 4), 0 for the centre line (5), 1 to 4 for PUSH (6 to 9).
std::optional<int> speed_command_bars(int picture);

// A readout's text as a number: nothing when it is blank or not a whole number.
std::optional<double> readout_number(std::string_view text);

// What the panel's flight computer shows now; all blank when the panel has none. Its
// altitudes are in feet in units modes 0 and 1 (token 0x14F), and come back in metres.
ComputerReading read_flight_computer(const Panel& panel, int units_mode);

// Clicks one of the flight computer's buttons by name ("up", "down"), as a pilot presses
// it: a press and its release. False when the panel has no flight computer, the mouse's
// button is held already (a scenario's press), or the computer takes no press now.
bool click_computer_button(Panel& panel, std::string_view area);
