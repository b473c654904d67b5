// Tokens derived from simulated time, tokens set by the scenario, and event effects.
#include "aircraft.h"

#include "elevator_trim_position.h"

Aircraft::Aircraft(const SimClock& clock) : clock_(clock) {}

VAR_VALUE& Aircraft::stored(uint32_t token) {
    return token < stored_tokens_.size() ? stored_tokens_[token] : other_tokens_[token];
}

void Aircraft::set(uint32_t token, double value) {
    if (set_trim_token(trims_, token, value)) return;
    if (set_elevator_trim_position_token(trims_, token, value)) return;
    if (token == TOKEN_COM_FREQUENCY_WORD) {  // a word, not a number; one that fits no word is ignored
        if (value >= 0.0 && value <= 4294967295.0) com_radio_.set_word(uint32_t(value));
        return;
    }
    if (air_data_.set(token, value)) return;
    stored(token) = number_value(value);
}

void Aircraft::set_word(uint32_t token, uint32_t word) {
    if (token == TOKEN_COM_FREQUENCY_WORD) return com_radio_.set_word(word);
    VAR_VALUE value{};
    value.d = word;
    stored(token) = value;
}

void Aircraft::set_time_of_day(int hours, int minutes, int seconds) {
    time_of_day_at_start_s_ = hours * SECONDS_PER_HOUR + minutes * SECONDS_PER_MINUTE + seconds;
}

void Aircraft::set_clock(int64_t seconds_of_day) {
    const int64_t since_start_s = clock_.now_ms() / MS_PER_SECOND % SECONDS_PER_DAY;
    time_of_day_at_start_s_ = (seconds_of_day - since_start_s + SECONDS_PER_DAY) % SECONDS_PER_DAY;
}

void Aircraft::hold(uint32_t token, std::optional<double> value) {
    if (value)
        held_[token] = *value;
    else
        held_.erase(token);
}

VAR_VALUE Aircraft::clock_token(uint32_t token) const {
    const int64_t now_ms = clock_.now_ms();
    // The tick is read by many elements every frame; the time of day only by the clock pages.
    if (token == TOKEN_TICK18) return number_value(double(now_ms * TICK18_PER_SECOND / MS_PER_SECOND));
    const int64_t time_of_day_s = (time_of_day_at_start_s_ + now_ms / MS_PER_SECOND) % SECONDS_PER_DAY;
    switch (token) {
        case TOKEN_CLOCK_HOURS: return number_value(double(time_of_day_s / SECONDS_PER_HOUR));
        case TOKEN_CLOCK_MINUTES: return number_value(double(time_of_day_s / SECONDS_PER_MINUTE % MINUTES_PER_HOUR));
        default: return number_value(double(time_of_day_s % SECONDS_PER_MINUTE));
    }
}

// The gauges read tokens dozens of times a frame: one switch says who holds each.
VAR_VALUE Aircraft::read(uint32_t token) const {
    if (!held_.empty())
        if (auto held = held_.find(token); held != held_.end()) return number_value(held->second);
    switch (token) {
        case TOKEN_TICK18:
        case TOKEN_CLOCK_HOURS:
        case TOKEN_CLOCK_MINUTES:
        case TOKEN_CLOCK_SECONDS: return clock_token(token);
        case TOKEN_COM_FREQUENCY_WORD: return *com_radio_.read(token);
        case TOKEN_BARO_ALTITUDE_FT_OR_M:
        case TOKEN_PRESSURE_SETTING_MBAR:
        case TOKEN_UNITS_OF_MEASURE: return *air_data_.read(token);
        case TOKEN_ELEVATOR_TRIM_RAD:
        case TOKEN_AILERON_TRIM_RAD:
        case TOKEN_RUDDER_TRIM_RAD: return *read_trim_token(trims_, token);
        case TOKEN_ELEVATOR_TRIM_POSITION: return *read_elevator_trim_position(trims_, token);
        default: break;
    }
    if (token < stored_tokens_.size()) return stored_tokens_[token];
    auto found = other_tokens_.find(token);
    return found != other_tokens_.end() ? found->second : VAR_VALUE{};
}

void Aircraft::perform(uint32_t event_id, uint32_t value) {
    if (perform_trim_event(trims_, event_id)) return;
    if (perform_elevator_trim_position_event(trims_, event_id, value)) return;
    if (com_radio_.perform(event_id, value)) return;
    if (air_data_.perform(event_id)) return;
    // Each group of events has its handler in a file of its own under host/sim/, called
    // from here; an event no handler knows changes nothing (the panel records it anyway).
}
