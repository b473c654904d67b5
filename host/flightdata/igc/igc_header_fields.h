// The header's texts as the log names them: each H record's three-letter code, the long
// name our logs write after it, and the field of IgcHeader it fills.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "igc_log.h"

namespace flightdata {

struct IgcHeaderField {
    std::string_view code;       // "PLT": what the reader goes by, in any case
    std::string_view long_name;  // "PILOTINCHARGE": written between the code and the colon
    std::string IgcHeader::*text;
    bool written;  // whether our logs carry it
};

// In the order our logs write them, after the date.
std::span<const IgcHeaderField> igc_header_fields();

}  // namespace flightdata
