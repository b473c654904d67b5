// A run's trace read column by column.
#include "flight_moments.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/base/host_error.h"

namespace {

// The first `count` comma-separated fields of a trace row (its leading columns hold no quotes).
std::vector<std::string_view> leading_fields(std::string_view row, size_t count) {
    // A row with fewer than count fields gives fewer; once count is reached, the rest of the row
    // is never split, so a long free-text tail costs nothing.
    std::vector<std::string_view> fields;
    while (fields.size() < count) {
        const size_t comma = row.find(',');
        fields.push_back(row.substr(0, comma));
        // Without a further comma, the remainder is the last field, so an empty row yields one
        // empty field.
        if (comma == std::string_view::npos) break;
        row.remove_prefix(comma + 1);
    }
    return fields;
}

std::optional<double> number_of(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be the number: an empty field, a leading space or a trailing unit
    // rejects it rather than reading a prefix.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<FlightMoment> run_trace_moments(const std::filesystem::path& trace_csv) {
    std::ifstream in(trace_csv, std::ios::binary);
    if (!in) throw HostError(trace_csv.string() + ": cannot be read");
    const std::string where = trace_csv.string() + ":";
    std::string row;
    // The first line must be the header, since every column is found by its name in it.
    if (!std::getline(in, row)) throw HostError(where + "1: empty, not a run's trace");
    const char* names[] = {"time_s", "phase", "pressure_altitude_m", "ias_kmh", "true_airspeed_ms", "heading_deg"};
    size_t column[6] = {};
    size_t width = 0;
    {
        // Only the first 200 header fields are searched, so a needed column further right is
        // reported as missing.
        const std::vector<std::string_view> header = leading_fields(row, 200);
        for (size_t i = 0; i < 6; ++i) {
            size_t found = 0;
            while (found < header.size() && header[found] != names[i]) ++found;
            if (found == header.size())
                throw HostError(where + "1: no column " + names[i] + ": not a run's trace");
            column[i] = found;
            // width is one past the rightmost needed column: for columns 0, 1, 4 and 7 it is 8,
            // and each row is split only that far.
            width = std::max(width, found + 1);
        }
    }
    std::vector<FlightMoment> moments;
    // line counts file lines, the header being 1, for the error messages.
    for (int line = 2; std::getline(in, row); ++line) {
        const std::vector<std::string_view> fields = leading_fields(row, width);
        if (fields.size() < width) throw HostError(where + std::to_string(line) + ": a row shorter than the header");
        const std::string_view phase = fields[column[1]];
        // Tow rows are skipped before their numbers are parsed, so they may hold anything there.
        if (phase == "tow") continue;  // before the release: nothing flown yet
        double value[6] = {};
        // Index 1 is the phase, kept as text; value[1] stays 0 and is never read.
        for (const size_t i : {0, 2, 3, 4, 5}) {
            const std::optional<double> number = number_of(fields[column[i]]);
            if (!number)
                throw HostError(where + std::to_string(line) + ": " + names[i] + " is not a number: \"" +
                                std::string(fields[column[i]]) + "\"");
            value[i] = *number;
        }
        // The braces follow FlightMoment's field order, so ias_kmh (value[3]) goes after
        // true_airspeed_ms (value[4]); the indicated airspeed is given and never derived, and only
        // the "climb" phase counts as circling.
        moments.push_back({value[0], value[2], value[4], value[3], value[5], phase == "climb"});
    }
    return moments;
}
