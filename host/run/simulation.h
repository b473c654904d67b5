// One simulated aircraft and its panel, moved on frame by frame: the clock, the
// aircraft's tokens, the panel of gauges and, once one is set up, the glider flight.
// Frames are counted here and nowhere else; every run of the host (a scenario, the live
// view, a render, the probe) goes through one Simulation.
#pragma once

#include <cstdint>
#include <optional>

#include "host/core/base/frame_clock.h"
#include "host/core/base/sim_clock.h"
#include "host/core/panel/panel.h"
#include "host/sim/aircraft.h"
#include "host/sim/glider_flight.h"

class Simulation {
public:
    Simulation() = default;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    SimClock& clock() { return clock_; }
    const SimClock& clock() const { return clock_; }
    Aircraft& aircraft() { return aircraft_; }
    const Aircraft& aircraft() const { return aircraft_; }
    Panel& panel() { return panel_; }
    const Panel& panel() const { return panel_; }

    // The glider flight, set up once; from the next frame on it steps with every frame
    // and its tokens are written before the panel runs. The caller takes the flight's
    // first step (which only records the time) when it has set the flight up.
    GliderFlight& add_flight() { return flight_.emplace(); }
    GliderFlight* flight() { return flight_ ? &*flight_ : nullptr; }
    const GliderFlight* flight() const { return flight_ ? &*flight_ : nullptr; }
    // The latest step's sample; null without a flight.
    const FlightSample* sample() const { return flight_ ? &flight_->sample() : nullptr; }

    // The moment now in UTC: the flight's start date (the default one without a flight)
    // and the simulator's clock, which is taken as UTC.
    UtcTime utc() const;

    int64_t frames() const { return frames_.frames(); }
    int64_t next_frame_ms() const { return frames_.next_frame_ms(); }
    // One frame: time moves on to the frame's time, the flight steps and writes its
    // tokens, every gauge of the panel updates, generates and draws, and the pilot reads
    // the flight computer's display for the next step, pressing a MacCready button if it wants one.
    void run_frame();
    void run_frames(int64_t count);

private:
    SimClock clock_;
    FrameClock frames_{clock_};
    Aircraft aircraft_{clock_};
    Panel panel_{aircraft_, clock_};
    std::optional<GliderFlight> flight_;
};
