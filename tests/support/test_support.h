// What the host tests share: where the built modules are, and a panel with its own
// simulated aircraft and clock, run in a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/base/frame_clock.h"
#include "host/core/panel/panel.h"
#include "host/sim/aircraft.h"

std::string module_path(const std::string& module_name);  // e.g. "QT.SM-008"

// Our gauge modules' names, as the build lists them (the target gauge_modules).
std::vector<std::string> gauge_module_names();

// A folder for PNGs that a person should look at when a test fails.
std::filesystem::path test_output_dir();

// A fresh temporary folder the test works in while the object lives.
struct TemporaryWorkdir {
    TemporaryWorkdir();
    ~TemporaryWorkdir();
    std::filesystem::path path;
    std::filesystem::path previous;
};

// A panel with its own aircraft and clock in a temporary folder; its frames come at the
// panel's frame rate, as they do in a run.
struct TestPanel {
    TemporaryWorkdir workdir;  // first made, last removed
    SimClock clock;
    FrameClock frame_clock{clock};
    Aircraft aircraft{clock};
    Panel panel{aircraft, clock};

    // Moves the clock on to the next frame's time and runs the panel's frame there.
    void run_frame() {
        frame_clock.advance();
        panel.run_frame();
    }
    void run_frames(int64_t count) {
        for (int64_t i = 0; i < count; ++i) run_frame();
    }
};
