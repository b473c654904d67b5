// flight.igc, written as the flight goes: the log of a recorder that is not IGC-approved
// (manufacturer XXX), its header from the flight's date, pilot and glider, the task from
// the place the log begins to the goal, a B record every simulated second and L records
// naming the scenario, the panel, the glider and the MacCready setting; no G record.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "flight_second.h"
#include "host/flightdata/igc/igc_log_file.h"
#include "host/sim/glider_flight.h"

// What the log names besides the flight's own settings.
struct FlightLogNames {
    std::string scenario;     // the scenario's file name
    std::string panel;        // the panel file's name
    std::string glider_type;  // "ASK-21 at 468 kg"; empty: the simulation's own polar
};

class FlightLog {
public:
    // Nothing is written before the first second: the header holds what the scenario
    // has set by then.
    explicit FlightLog(std::filesystem::path path) : path_(std::move(path)) {}

    // A B record of the second; the first opens the file with the header, task and
    // comments. Throws std::runtime_error naming the file when it cannot write.
    void record(const FlightSecond& second, const GliderFlight& flight, const FlightLogNames& names);
    // Writes out what is buffered and closes the file (a log of no seconds is none).
    void close();

    const std::filesystem::path& path() const { return path_; }
    bool written() const { return written_; }

private:
    std::filesystem::path path_;
    std::optional<flightdata::IgcLogFile> file_;
    bool written_ = false;
};
