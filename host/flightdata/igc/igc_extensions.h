// The three-letter codes of the extensions the panel reads from a log (their units, and
// how their characters read at the widths recorders declare), and those our logs carry.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "igc_log.h"

namespace flightdata {

struct IgcExtensionCode {
    std::string_view code;     // "TAS"
    std::string_view meaning;  // "true airspeed"
    std::string_view unit;     // "km/h"
    std::optional<double> IgcReadings::*reading;
    // The characters that are whole units. The format gives most of these codes three
    // characters; recorders declare them wider and write the extra characters as
    // decimals (a five-character TAS "11984" is 119.84 km/h, a VAT "-0072" -0.72 m/s).
    // 0: the whole field is a fraction of the recorder's scale (ENL "250" is 0.25).
    int whole_chars;
    // Decimals in a field no wider than whole_chars: 1 for the varios, which the
    // format gives in metres a second and tenths without a point ("-12" is -1.2 m/s).
    int narrow_decimals;
    // Whether the value may be negative (the varios); a sign before any other is a
    // recorder's fault, and the field no reading.
    bool may_be_negative;
};

// The codes the reader turns into IgcReadings.
std::span<const IgcExtensionCode> igc_extension_codes();
// The code's row, or null for a code the panel does not read.
const IgcExtensionCode* find_igc_extension_code(std::string_view code);

// The value of an extension's characters: an optional sign, then digits, read as the
// code's row says; absent for anything else (blanks, letters, an empty field).
std::optional<double> igc_extension_value(const IgcExtensionCode& code, std::string_view characters);

// An extension our logs write in every B record, after the fix accuracy's bytes 36-38.
struct IgcWrittenExtension {
    std::string_view code;
    int width;     // characters
    int decimals;  // of the value, written without a point
};

// FXA, TAS, IAS, HDT, VAT, in this order from byte 36 on; the I record declares them.
std::span<const IgcWrittenExtension> igc_written_extensions();

}  // namespace flightdata
