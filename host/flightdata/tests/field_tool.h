// Runs one of the field's own tools (GeodSolve, gpsdecode) over a text and returns what
// it printed, so that the tests check what we write with the field's readers.
#pragma once

#include <string>

namespace flightdata_test {

// The standard output of `command < input`; fails the test (and returns "") when the
// command cannot be run or exits with another status than 0.
std::string run_field_tool(const std::string& command, const std::string& input);

}  // namespace flightdata_test
