// The navigation program beside the simulator: once a second of simulated time it
// writes "GPSNAV.QVD" in the working directory for the flight computer — validity, goal
// elevation [m], goal distance [km], bearing to the goal and the track [degrees], ground
// speed [km/h], one a line — by writing a new file and renaming it over the old one, so
// that a reader never sees half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "frame/shared_files.h"
#include "frame/units.h"

enum class NavigationMode { Off, Valid, Invalid };

struct NavigationFix {
    double goal_elevation_m = 0.0;
    double goal_distance_km = 0.0;
    double goal_bearing_deg = 0.0;
    double track_deg = 0.0;
    double ground_speed_kmh = 0.0;
};

// The file's text, a line each as NAVIGATION_LINE_ says; an invalid file says so on its
// first line and carries zeros.
std::string navigation_file_text(bool valid, const NavigationFix& fix);

// How long a write waits for a reader to let go of the file it replaces.
constexpr int RENAME_PATIENCE_MS = 1000;

// Writes text to path through a sibling temporary file and a rename, tried again for up
// to RENAME_PATIENCE_MS while the old file is held. Throws std::runtime_error naming
// the file when it can't; the old file is then left as it was.
void write_file_atomically(const std::filesystem::path& path, const std::string& text);

class NavigationProgram {
public:
    NavigationMode mode = NavigationMode::Valid;
    std::filesystem::path folder = ".";

    // Writes the file at the first call in each whole second of simulated time;
    // switched off it leaves the file as it is. True when it wrote.
    bool step(int64_t now_ms, const NavigationFix& fix);
    // Whether step would write at this time: the fix need only be worked out then.
    bool due(int64_t now_ms) const { return mode != NavigationMode::Off && now_ms / MS_PER_SECOND != last_second_; }

private:
    int64_t last_second_ = -1;
};
