// `panel run SCENARIO`: fly a scenario into a run folder — trace.csv with its column
// dictionary, flight.igc, the snapshots, the flight chart, the summary — with a progress bar.
#pragma once

#include <string>

struct RunOptions {
    std::string scenario;     // a file, or the name of one beside the program
    std::string out_dir;      // empty: a fresh runs/<date>-<time> folder
    std::string modules_dir;  // empty: the modules folder beside the panel program
    std::string workdir;      // empty: a folder on tmpfs whose files are kept in work/
    bool quiet = false;       // no progress bar
    bool force = false;       // replace a run folder that holds files
    bool real_time = false;   // each frame no earlier than its simulated time after the start
    int trace_every = 1;      // a trace.csv row every this many frames
    std::string nmea_file;    // empty: no NMEA sentences written
};

// Checks the scenario whole, flies it and prints the summary; returns the exit code (128
// + the signal's number when stopped by one). Throws scenario::ScenarioError with every
// problem of a scenario that cannot be flown (nothing is written then), HostError or
// std::runtime_error for what else goes wrong.
int run_command(const RunOptions& options);
