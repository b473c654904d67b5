// One frame of the simulation.
#include "simulation.h"

void Simulation::run_frame() {
    frames_.advance();
    if (flight_) {
        flight_->step_to(clock_.now_ms());
        flight_->write_tokens(aircraft_);
    }
    panel_.run_frame();
}

void Simulation::run_frames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) run_frame();
}
