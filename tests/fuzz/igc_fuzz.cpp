// Fuzzes the IGC reader with whatever bytes a file may hold: it never crashes, never
// reads past its input, and keeps its promises (a usable log has fixes in time, one with
// a place at least; every problem names a line of the input), and its brief is made of
// what it read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "host/flightdata/igc/igc_brief.h"
#include "host/flightdata/igc/igc_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const flightdata::IgcReading reading = flightdata::parse_igc(bytes, "fuzz.igc");
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') +
                                        std::count(bytes.begin(), bytes.end(), '\r') + 1);
    for (const auto* problems : {&reading.errors, &reading.warnings})
        for (const flightdata::FileProblem& problem : *problems) fuzz_expect(problem.line >= 0 && problem.line <= lines, "every problem names a line of the input");
    if (!reading.usable()) return 0;
    const auto& fixes = reading.log.fixes;
    fuzz_expect(!fixes.empty(), "a usable log has fixes");
    fuzz_expect(std::is_sorted(fixes.begin(), fixes.end(), [](const flightdata::IgcFix& a, const flightdata::IgcFix& b) { return a.utc_s < b.utc_s; }),
                "the fixes go forward in time");
    fuzz_expect(std::any_of(fixes.begin(), fixes.end(), [](const flightdata::IgcFix& f) { return f.valid; }), "a fix has a place");
    for (const flightdata::IgcFix& fix : fixes)
        fuzz_expect(!flightdata::geo_position_problem(fix.position),
                    "every place on the earth");
    fuzz_expect(!flightdata::igc_brief_text(reading.log).empty(), "a usable log has a brief");
    return 0;
}
