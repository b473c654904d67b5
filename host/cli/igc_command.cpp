// The igc subcommand: the log read, its problems as FILE:LINE, its brief.
#include "igc_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "command_line.h"
#include "host/flightdata/igc/igc_brief.h"
#include "host/flightdata/igc/igc_reader.h"

namespace {

int brief(const std::string& file) {
    const flightdata::IgcReading reading = flightdata::read_igc_file(file);
    for (const flightdata::FileProblem& error : reading.errors) std::cerr << flightdata::message(error) << "\n";
    for (flightdata::FileProblem warning : reading.warnings) {
        warning.text = "warning: " + warning.text;
        std::cerr << flightdata::message(warning) << "\n";
    }
    if (!reading.usable()) return EXIT_FAILED;
    std::cout << file << ": " << flightdata::igc_brief_text(reading.log);
    return 0;
}

}  // namespace

void add_igc_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto file = std::make_shared<std::string>();
    auto* command = app.add_subcommand(
        "igc", "Print an IGC flight log in brief: date, pilot, glider, recorder, fixes and their spacing, takeoff and "
               "landing, the declared task, the extensions; or what keeps it from being read, line by line.");
    command->add_option("file", *file, "The IGC log (.igc)")->required();
    command->callback([file, &chosen] { chosen = [file] { return brief(*file); }; });
}
