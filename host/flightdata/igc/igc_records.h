// The records our logs are made of, each one line without its line end, in the
// characters the format allows (free text made so), at most IGC_LINE_MAX_CHARS long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "igc_log.h"

namespace flightdata {

// The longest line the format allows, line end not counted.
constexpr std::size_t IGC_LINE_MAX_CHARS = 76;

// "AXXX" + serial + "-" + program: manufacturer XXX is a recorder that is not IGC-approved.
std::string igc_a_record(const IgcHeader& header);
// The H records, date first ("HFDTEDATE:DDMMYY,NN"), each with its long name.
std::vector<std::string> igc_h_records(const IgcHeader& header);
// The I record of igc_written_extensions: "I05" + "3638FXA" ...
std::string igc_i_record();
// The task's C records: the declaration (its flight date and task number, which the
// format no longer uses, as zeros), takeoff, start, turnpoints, finish, landing; a
// takeoff or landing not given as 0°/0°.
std::vector<std::string> igc_c_records(const IgcTask& task);
// Appends a B record of the fix: its time of day (utc_s within one day), place, validity,
// altitudes ("-0012" below zero; an absent GNSS altitude as "00000") and the written
// extensions (an absent reading as zeros).
void append_igc_b_record(std::string& out, const IgcFix& fix);
// The L records of a comment, "L" + the manufacturer's code + text, as many as its
// length needs; none for a comment without characters.
std::vector<std::string> igc_l_records(std::string_view manufacturer, std::string_view text);

}  // namespace flightdata
