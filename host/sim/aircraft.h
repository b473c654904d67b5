// The simulated aircraft as the gauges see it: every token they read, the clock of the
// simulator, and the effect of the events they send.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "frame/simulator_tokens.h"
#include "frame/units.h"
#include "host/core/base/sim_clock.h"
#include "host/core/base/simulator_variables.h"
#include "host/sim/air_data.h"
#include "host/sim/com_radio.h"
#include "host/sim/trims.h"

class Aircraft : public SimulatorVariables {
public:
    explicit Aircraft(const SimClock& clock);

    // Sets a token that the aircraft does not derive itself.
    void set(uint32_t token, double value);
    void set_word(uint32_t token, uint32_t word);
    // The simulator's clock at simulated time 0.
    void set_time_of_day(int hours, int minutes, int seconds);
    // Sets the simulator's clock so that it reads this time of day [s] now.
    void set_clock(int64_t seconds_of_day);
    // The time of day [s] the simulator's clock read at simulated time 0.
    int64_t time_of_day_at_start_s() const { return time_of_day_at_start_s_; }
    // Holds a token at a value whatever is set afterwards (an override a person makes);
    // no value lets it go, back to what is set.
    void hold(uint32_t token, std::optional<double> value);

    VAR_VALUE read(uint32_t token) const override;
    void perform(uint32_t event_id, uint32_t value) override;

    TrimState& trims() { return trims_; }
    AirDataSim& air_data() { return air_data_; }

private:
    VAR_VALUE& stored(uint32_t token);
    VAR_VALUE clock_token(uint32_t token) const;

    const SimClock& clock_;
    int64_t time_of_day_at_start_s_ = 12 * SECONDS_PER_HOUR;
    // Tokens set and kept as they are: the simulator's numbers are small, so most sit in
    // a table by number (an unset one reads 0), the rest in a map.
    std::vector<VAR_VALUE> stored_tokens_ = std::vector<VAR_VALUE>(1024);
    std::unordered_map<uint32_t, VAR_VALUE> other_tokens_;
    std::unordered_map<uint32_t, double> held_;
    TrimState trims_;
    ComRadioSim com_radio_;
    AirDataSim air_data_;
};
