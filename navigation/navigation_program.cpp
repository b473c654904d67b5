// Formatting and atomically writing the navigation file.
#include "navigation_program.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

#include "frame/fixed_format.h"

namespace {

constexpr FixedFormat WHOLE = parse_fixed_format("%.0f");
constexpr FixedFormat TENTHS = parse_fixed_format("%.1f");
constexpr FixedFormat HUNDREDTHS = parse_fixed_format("%.2f");

// As printf writes the number with that format, as the trace and the gauges write theirs.
std::string number_text(FixedFormat format, double value) {
    char text[FIXED_TEXT_MAX_CHARS + 1];
    format_fixed(text, sizeof text, value, format);
    return text;
}

// One line of a valid file, without its line feed. Each stays well inside the eleven
// characters the flight computer reads at a time.
std::string line_text(const NavigationFix& fix, int line) {
    switch (line) {
        case NAVIGATION_LINE_VALID: return "1";
        case NAVIGATION_LINE_GOAL_ELEVATION_M: return number_text(WHOLE, fix.goal_elevation_m);
        case NAVIGATION_LINE_GOAL_DISTANCE_KM: return number_text(HUNDREDTHS, fix.goal_distance_km);
        case NAVIGATION_LINE_GOAL_BEARING_DEG: return number_text(WHOLE, fix.goal_bearing_deg);
        case NAVIGATION_LINE_TRACK_DEG: return number_text(WHOLE, fix.track_deg);
        case NAVIGATION_LINE_GROUND_SPEED_KMH: return number_text(TENTHS, fix.ground_speed_kmh);
        default: return "";
    }
}

}  // namespace

std::string navigation_file_text(bool valid, const NavigationFix& fix) {
    std::string text;
    for (int line = 1; line <= NAVIGATION_FILE_LINES; ++line) text += (valid ? line_text(fix, line) : "0") + "\n";
    return text;
}

void write_file_atomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".new";
    // Through stdio, as the trace is written: once a simulated second, a stream's set-up
    // (its locale, its buffer) would cost more than the few bytes written.
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + temporary.string());
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + temporary.string());
    // A reader that holds the old file open for a moment (the gauge on Windows, which
    // opens it without leave to replace it) makes the rename fail: tried again until it
    // lets go, the old file whole meanwhile.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(RENAME_PATIENCE_MS);
    for (;;) {
        std::error_code error;
#ifdef _WIN32
        if (MoveFileExW(temporary.wstring().c_str(), path.wstring().c_str(), MOVEFILE_REPLACE_EXISTING) == 0)
            error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
        std::filesystem::rename(temporary, path, error);
#endif
        if (!error) return;
        if (std::chrono::steady_clock::now() >= give_up) {
            const std::string why = error.message();
            std::filesystem::remove(temporary, error);
            throw std::runtime_error("cannot rename " + temporary.string() + " to " + path.string() + ": " + why);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool NavigationProgram::step(int64_t now_ms, const NavigationFix& fix) {
    if (!due(now_ms)) return false;
    write_file_atomically(folder / NAVIGATION_FILE_NAME, navigation_file_text(mode == NavigationMode::Valid, fix));
    last_second_ = now_ms / MS_PER_SECOND;
    return true;
}
