// Simulated time as people read it in a run's messages and summary: "1:02:05".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string clock_text(int64_t ms) {
    char text[32];
    const int64_t s = ms / 1000;
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}
