// Reading an IGC log: a pure function from the file's bytes to the log and what is wrong
// with it, and the file read whole after its size is checked. It never throws.
//
// What real logs do that the format's text forbids, and how it is read (here, once):
// - lines end in CRLF, LF or CR; a UTF-8 byte-order mark before the A record is skipped;
// - header names in any case and long or short ("HFGTYGliderType:", "HFDTE081116",
//   "HFDTEDATE:081116,01"); texts in UTF-8 or Latin-1, given as UTF-8;
// - a fix's time runs on past midnight UTC: a record's time of day is taken on the day
//   that puts it nearest the last record's (23:59:59 then 00:00:00 is a second on);
//   a time up to IGC_TIME_BACK_TOLERANCE_S seconds back is dropped with a warning, one
//   further back (up to 12 hours) makes the log unreadable; repeated seconds stay;
// - a GNSS altitude "00000" is absent; a log whose every pressure altitude is 0 is flagged
//   (IgcLog::pressure_altitude_missing) to be flown on its GNSS altitude;
// - a fix marked V is kept for its time, flagged as no place (IgcFix::valid);
// - extensions declared wider than the format gives them carry decimals (igc_extensions.h);
//   a record shorter than its declarations has those values absent;
// - a record that cannot be read (a B, K, C point, I or J record) is left out with a
//   warning; D, E, F and G records, and letters the format does not know, are passed over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/flightdata/file_problem.h"
#include "igc_log.h"

namespace flightdata {

// The largest log read: a day of one fix a second with long extensions is under 10 MB.
constexpr std::uintmax_t IGC_FILE_MAX_BYTES = 32'000'000;
// How far back in seconds a fix's time may run and be dropped rather than refuse the log.
constexpr int32_t IGC_TIME_BACK_TOLERANCE_S = 5;

struct IgcReading {
    IgcLog log;                         // what could be read; whole only without errors
    std::vector<FileProblem> errors;    // why the log cannot be used
    std::vector<FileProblem> warnings;  // what was left out or taken otherwise, and went on
    bool usable() const { return errors.empty(); }
};

// Reads a log from its bytes; `file` names it in the problems.
IgcReading parse_igc(std::string_view bytes, const std::filesystem::path& file);
// Reads a log from a file: one that is missing, not a plain file or larger than
// IGC_FILE_MAX_BYTES is an error of line 0, and is not read.
IgcReading read_igc_file(const std::filesystem::path& file);

}  // namespace flightdata
