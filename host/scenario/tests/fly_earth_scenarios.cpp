// Flies the scenarios on the earth (tests/earth: across midnight UTC, in the southern and
// western hemispheres, low over the sea on a high-pressure day) as `panel run --nmea`
// flies them, each into OUT/NAME/ (trace.csv, flight.igc, flight.nmea), for the field's
// readers to check against the trace.
//   fly_earth_scenarios OUT SCENARIO...
#include <filesystem>
#include <iostream>

#include "host/run/nmea_output.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fly_earth_scenarios OUT SCENARIO...\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::remove_all(out);
    try {
        for (int i = 2; i < argc; ++i) {
            const fs::path scenario_file = fs::absolute(argv[i]);
            const fs::path folder = out / scenario_file.stem();
            fs::create_directories(folder);
            TemporaryWorkdir work;  // where the gauges write their files
            NmeaFile nmea(folder / "flight.nmea");
            ScenarioRunner runner(scenario::read(scenario_file), GAUGE_MODULE_DIR, {},
                                  RunOutputs{true, false, true, &nmea});
            const RunResult result = runner.run(folder);
            std::cout << scenario_file.filename().string() << ": " << result.simulated_ms / 1000 << " s flown into "
                      << folder.string() << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "fly_earth_scenarios: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
