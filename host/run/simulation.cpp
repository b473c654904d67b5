// One frame of the simulation.
#include "simulation.h"

#include "frame/simulator_tokens.h"
#include "host/reading/computer_display.h"

void Simulation::run_frame() {
    frames_.advance();
    if (flight_) {
        flight_->step_to(clock_.now_ms());
        flight_->write_tokens(aircraft_);
    }
    panel_.run_frame();
    // What the flight computer shows now is what the pilot flies by in the next frame.
    if (!flight_) return;
    flight_->pilot.reading = read_flight_computer(panel_, int(aircraft_.read(TOKEN_UNITS_OF_MEASURE).n));
    // The pilot's hand on the computer's MacCready buttons, between frames as a mouse's.
    if (const std::optional<int> press = flight_->pilot.maccready_press(double(clock_.now_ms()) / 1000.0))
        click_computer_button(panel_, *press > 0 ? "up" : "down");
}

void Simulation::run_frames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) run_frame();
}

UtcTime Simulation::utc() const {
    const flightdata::UtcDate start_date = flight_ ? flight_->earth.start_date : DEFAULT_START_DATE;
    return utc_time(start_date, aircraft_.time_of_day_at_start_s(), clock_.now_ms());
}
