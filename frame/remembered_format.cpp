// Formatting a number only when it changes.
#include "remembered_format.h"

#include <bit>

const char* RememberedFormat::text(double value) {
    // The bits, not ==: 0.0 and -0.0 print differently, and NaN equals nothing.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    if (!formatted_ || bits != bits_) {
        format_fixed(text_, sizeof text_, value, format_);
        bits_ = bits;
        formatted_ = true;
    }
    return text_;
}
