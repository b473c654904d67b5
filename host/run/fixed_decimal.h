// Numbers in fixed notation with a set number of decimals, character for character what
// printf's "%.Nf" gives (the exact binary value rounded half to even), at a small part of
// its cost: the trace writes 33 of them a frame.
#pragma once

#include <cstddef>

// The longest text write_fixed_decimal writes, with its sign and point.
constexpr size_t FIXED_DECIMAL_MAX_CHARS = 330;

// Writes value with decimals (0 to 9) digits after the point into out, which holds at
// least FIXED_DECIMAL_MAX_CHARS characters, and returns the end of what it wrote (no zero
// is added). Infinities are "inf" and "-inf", NaN is "nan" or "-nan", as printf writes them.
char* write_fixed_decimal(char* out, double value, int decimals);
