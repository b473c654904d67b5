// The last finite value an element callback gave, for the updates whose token or
// computation gives no number or an infinity: the element keeps showing what it showed.
#pragma once

#include <cmath>

class HeldReading {
public:
    // value when it is finite, else the last finite value held (0 before there was one).
    double hold(double value) {
        if (std::isfinite(value)) last_ = value;
        return last_;
    }

private:
    double last_ = 0.0;
};
