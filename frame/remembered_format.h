// A printf-style format of one number that remembers its last value and text. The gauges
// format the same values frame after frame; each place that formats keeps one of these,
// and formats afresh only when its value changes.
#pragma once

#include <cstdint>

#include "fixed_format.h"

class RememberedFormat {
public:
    // format: "%[0][width][.precision]f", e.g. "%5.1f". Another text throws, and fails to
    // compile in a constinit object, as the gauges declare theirs.
    explicit constexpr RememberedFormat(const char* format) : format_(parse_fixed_format(format)) {}

    // What snprintf gives for value (cut to 39 characters), formatted afresh only when
    // value differs in any bit from the last one. Valid until the next call.
    const char* text(double value);

private:
    FixedFormat format_;
    uint64_t bits_ = 0;
    bool formatted_ = false;
    char text_[40] = {};
};
