// The pass through the log, second by second, and a moment's sample from it.
#include "replay_flight.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "frame/units.h"
#include "host/flightdata/igc/igc_summary.h"

namespace {

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// The quality-weighed mean of estimates.
std::optional<WindEstimate> mean_wind(const std::vector<WindEstimate>& winds) {
    WindEstimate mean;
    double weights = 0.0;
    for (const WindEstimate& wind : winds) {
        mean.velocity_ms = mean.velocity_ms + wind.velocity_ms * wind.quality;
        mean.quality += wind.quality * wind.quality;
        weights += wind.quality;
        mean.time_s = wind.time_s;
    }
    if (weights <= 0.0) return std::nullopt;
    mean.velocity_ms = mean.velocity_ms * (1.0 / weights);
    mean.quality /= weights;
    return mean;
}

ReplayClimb circling_between(double start_s, double end_s) {
    ReplayClimb climb;
    climb.start_s = start_s;
    climb.end_s = end_s;
    return climb;
}

}  // namespace

ReplayFlight::ReplayFlight(const flightdata::IgcLog& log, const ReplaySettings& settings,
                           std::vector<std::string>& warnings)
    : log_(log), settings_(settings), track_(log, warnings), on_gnss_altitude_(log.pressure_altitude_missing) {
    if (track_.empty()) return;
    recorder_data_ = log.recorder_data;
    std::stable_sort(recorder_data_.begin(), recorder_data_.end(),
                     [](const flightdata::IgcRecorderData& a, const flightdata::IgcRecorderData& b) { return a.utc_s < b.utc_s; });
    for (const flightdata::IgcExtension& extension : log.fix_extensions) {
        has_true_airspeed_ = has_true_airspeed_ || extension.code == "TAS";
        has_heading_ = has_heading_ || extension.code == "HDT";
    }
    const flightdata::IgcSummary summary = flightdata::summarize_igc(log);
    const int32_t start_utc_s = track_.start_utc_s();
    takeoff_s_ = summary.takeoff_fix ? std::max(0.0, double(log.fixes[*summary.takeoff_fix].utc_s - start_utc_s)) : 0.0;
    landing_s_ = summary.landing_fix ? std::min(track_.end_s(), double(log.fixes[*summary.landing_fix].utc_s - start_utc_s))
                                     : track_.end_s();
    if (landing_s_ < takeoff_s_) landing_s_ = takeoff_s_;
    const TrackPoint landing = track_.at(landing_s_);
    landing_m_ = landing.position_m;
    landing_elevation_m_ = altitude_of(track_.altitude_at(track_.end_s()));
    go_through();
}

double ReplayFlight::altitude_of(double curve_altitude_m) const {
    // A pressure altitude is read as an altimeter set to the day's QNH reads it.
    return on_gnss_altitude_ ? curve_altitude_m : curve_altitude_m - standard_altitude_m(settings_.qnh_hpa);
}

double ReplayFlight::pressure_altitude_of(double curve_altitude_m) const {
    return on_gnss_altitude_ ? curve_altitude_m + standard_altitude_m(settings_.qnh_hpa) : curve_altitude_m;
}

void ReplayFlight::go_through() {
    const auto last_second = size_t(std::floor(track_.end_s()));
    seconds_.reserve(last_second + 1);
    CirclingDetector detector;
    std::optional<WindEstimate> wind;
    // The full turn being flown: its ground velocities and the track turned so far.
    std::vector<GroundVector> turn;
    double turn_first_s = 0.0;
    double turned_deg = 0.0;
    // Straight flight's winds from the log's airspeed and heading.
    GroundVector straight_sum;
    int straight_count = 0;
    double climb_start_s = 0.0;
    for (size_t k = 0; k <= last_second; ++k) {
        const double t = double(k);
        const double rate = track_.turn_rate_deg_s(t);
        const bool was_circling = detector.circling();
        if (detector.step(t, 1.0, rate)) {
            if (detector.circling()) {
                climb_start_s = detector.since_s();
            } else {
                climbs_.push_back(circling_between(climb_start_s, detector.since_s()));
            }
            turn.clear();
            turned_deg = 0.0;
            straight_sum = {};
            straight_count = 0;
        }
        const TrackPoint point = track_.at(t);
        // A full turn is turned without a pause: a second of straight flight starts it again.
        if (detector.circling() && std::abs(rate) < CIRCLING_TURN_RATE_DEG_S) {
            turn.clear();
            turned_deg = 0.0;
        } else if (detector.circling()) {
            if (turn.empty() || !was_circling) turn_first_s = t;
            turn.push_back(point.ground_velocity_ms);
            if (turn.size() > 1) turned_deg += rate;
            if (std::abs(turned_deg) >= 360.0) {
                if (track_.longest_gap_s(turn_first_s, t) <= WIND_TURN_MAX_FIX_GAP_S)
                    if (const std::optional<CircleFit> fit = fit_circle(turn)) {
                        const WindEstimate estimate{t, fit->centre, circle_quality(*fit)};
                        turn_winds_.push_back(estimate);
                        if (estimate.quality >= WIND_LEAST_QUALITY) wind = estimate;
                    }
                turn.assign(1, point.ground_velocity_ms);
                turn_first_s = t;
                turned_deg = 0.0;
            }
        } else if (has_true_airspeed_ && has_heading_ && t >= takeoff_s_ && t <= landing_s_) {
            const flightdata::IgcReadings& readings = log_fix(track_.bracket(t).before).readings;
            if (readings.true_airspeed_kmh && readings.heading_true_deg && std::abs(rate) < CIRCLING_TURN_RATE_DEG_S) {
                const GroundVector air_ms = unit_toward(*readings.heading_true_deg) * (*readings.true_airspeed_kmh / KMH_PER_MS);
                straight_sum = straight_sum + (point.ground_velocity_ms - air_ms);
                if (++straight_count >= int(STRAIGHT_WIND_S)) {
                    wind = WindEstimate{t, straight_sum * (1.0 / straight_count), STRAIGHT_WIND_QUALITY};
                    straight_sum = {};
                    straight_count = 0;
                }
            }
        }
        seconds_.push_back({detector.circling(), rate, wind});
    }
    if (detector.circling()) climbs_.push_back(circling_between(climb_start_s, track_.end_s()));
    circlings_ = climbs_;
    const std::vector<ReplayClimb>& circlings = circlings_;
    // Only the circlings that gained height are climbs; each takes the winds of its turns.
    std::vector<ReplayClimb> climbs;
    for (ReplayClimb climb : climbs_) {
        climb.gain_m = track_.altitude_at(climb.end_s) - track_.altitude_at(climb.start_s);
        // Circling on to the landing (over the field, or rolling round on the ground) is none.
        if (climb.gain_m <= 0.0 || climb.end_s <= climb.start_s || climb.end_s >= landing_s_ - 1.0) continue;
        climb.average_ms = climb.gain_m / (climb.end_s - climb.start_s);
        std::vector<WindEstimate> winds;
        for (const WindEstimate& estimate : turn_winds_)
            if (estimate.time_s >= climb.start_s && estimate.time_s <= climb.end_s && estimate.quality >= WIND_LEAST_QUALITY)
                winds.push_back(estimate);
        climb.full_turns = int(winds.size());
        climb.wind = mean_wind(winds);
        climbs.push_back(climb);
    }
    climbs_ = std::move(climbs);
    // The airspeed from the wind triangle, second by second, then averaged over the window.
    std::vector<double> raw(seconds_.size());
    for (size_t k = 0; k < seconds_.size(); ++k) {
        const GroundVector wind_ms = seconds_[k].wind ? seconds_[k].wind->velocity_ms : GroundVector{};
        raw[k] = length(track_.at(double(k)).ground_velocity_ms - wind_ms);
    }
    // Averaged over a turn or more where the glider circles, over a few seconds in straight
    // flight, and from one to the other over a few seconds: no step for the variometer's
    // total energy to take for a climb.
    std::vector<double> sums(raw.size() + 1, 0.0), circling(raw.size() + 1, 0.0);
    for (size_t k = 0; k < raw.size(); ++k) {
        sums[k + 1] = sums[k] + raw[k];
        const double t = double(k);
        const bool in_circle = std::any_of(circlings.begin(), circlings.end(),
                                           [t](const ReplayClimb& c) { return t >= c.start_s && t <= c.end_s; });
        circling[k + 1] = circling[k] + (in_circle ? 1.0 : 0.0);
    }
    const auto mean = [&](const std::vector<double>& running, size_t k, double window_s) {
        const auto half = size_t(window_s / 2);
        const size_t from = k - std::min(k, half), to = std::min(raw.size(), k + half + 1);
        return (running[to] - running[from]) / double(to - from);
    };
    airspeed_ms_.resize(raw.size());
    for (size_t k = 0; k < raw.size(); ++k) {
        const double weight = mean(circling, k, AIRSPEED_BLEND_S);
        airspeed_ms_[k] = weight * mean(sums, k, AIRSPEED_WINDOW_S) + (1.0 - weight) * mean(sums, k, STRAIGHT_AIRSPEED_WINDOW_S);
    }
    if (!climbs_.empty() && climbs_.back().end_s < landing_s_) final_glide_s_ = climbs_.back().end_s;
}

bool ReplayFlight::circling_at(double time_s) const {
    const auto after = std::upper_bound(circlings_.begin(), circlings_.end(), time_s,
                                        [](double t, const ReplayClimb& c) { return t < c.start_s; });
    return after != circlings_.begin() && time_s <= std::prev(after)->end_s;
}

ReplayDerived ReplayFlight::derived(double time_s) const {
    if (seconds_.empty()) return {};
    const auto k = size_t(std::clamp(std::floor(time_s), 0.0, double(seconds_.size() - 1)));
    return seconds_[k];
}

const flightdata::IgcReadings* ReplayFlight::recorder_data_at(double time_s) const {
    const auto& data = recorder_data_;
    const auto after = std::upper_bound(data.begin(), data.end(), utc_s(time_s),
                                        [](double utc, const flightdata::IgcRecorderData& k) { return utc < k.utc_s; });
    return after == data.begin() ? nullptr : &std::prev(after)->readings;
}

LoggedValues ReplayFlight::logged(double time_s) const {
    LoggedValues values{NAN_VALUE, NAN_VALUE, NAN_VALUE, NAN_VALUE, NAN_VALUE, NAN_VALUE, NAN_VALUE};
    if (track_.empty()) return values;
    const flightdata::IgcFix& fix = log_fix(track_.bracket(time_s).before);
    const flightdata::IgcReadings* recorded = recorder_data_at(time_s);
    // A figure of the fix itself, else the recorder's latest of its K records.
    const auto reading = [&](std::optional<double> flightdata::IgcReadings::*field) -> std::optional<double> {
        if (fix.readings.*field) return fix.readings.*field;
        return recorded ? recorded->*field : std::nullopt;
    };
    values.pressure_altitude_m = fix.pressure_altitude_m;
    values.gnss_altitude_m = fix.gnss_altitude_m.value_or(NAN_VALUE);
    values.true_airspeed_kmh = reading(&flightdata::IgcReadings::true_airspeed_kmh).value_or(NAN_VALUE);
    values.heading_deg = reading(&flightdata::IgcReadings::heading_true_deg).value_or(NAN_VALUE);
    values.vario_ms = reading(&flightdata::IgcReadings::total_energy_vario_ms)
                          .value_or(reading(&flightdata::IgcReadings::vario_ms).value_or(NAN_VALUE));
    values.wind_from_deg = reading(&flightdata::IgcReadings::wind_from_deg).value_or(NAN_VALUE);
    values.wind_kmh = reading(&flightdata::IgcReadings::wind_speed_kmh).value_or(NAN_VALUE);
    return values;
}

FlightSample ReplayFlight::sample(double time_s) const {
    FlightSample s;
    if (track_.empty()) return s;
    const TrackPoint point = track_.at(time_s);
    const ReplayDerived state = derived(time_s);
    const GroundVector wind_ms = state.wind ? state.wind->velocity_ms : GroundVector{};
    const GroundVector air_ms = point.ground_velocity_ms - wind_ms;
    // The log's own true airspeed and heading where it has them, between its fixes.
    const ReplayTrack::Bracket around = track_.bracket(time_s);
    const flightdata::IgcReadings& before = log_fix(around.before).readings;
    const flightdata::IgcReadings& after = log_fix(around.after).readings;
    double tas_ms = length(air_ms);
    if (!airspeed_ms_.empty()) {
        const double k = std::clamp(time_s, 0.0, double(airspeed_ms_.size() - 1));
        const auto i = size_t(k);
        const size_t j = std::min(i + 1, airspeed_ms_.size() - 1);
        tas_ms = airspeed_ms_[i] + (airspeed_ms_[j] - airspeed_ms_[i]) * (k - double(i));
    }
    if (before.true_airspeed_kmh && after.true_airspeed_kmh)
        tas_ms = (*before.true_airspeed_kmh + (*after.true_airspeed_kmh - *before.true_airspeed_kmh) * around.fraction) /
                 KMH_PER_MS;
    double heading_deg = length(air_ms) > 1.0 ? bearing_deg(air_ms) : bearing_deg(point.ground_velocity_ms);
    if (const auto& logged_heading = around.fraction < 0.5 ? before.heading_true_deg : after.heading_true_deg)
        heading_deg = *logged_heading;
    const bool flying = time_s >= takeoff_s_ && time_s <= landing_s_;
    if (!flying) tas_ms = 0.0;

    s.time_ms = int64_t(std::llround(time_s * MS_PER_SECOND));
    s.pilot_on = true;
    s.phase = time_s < takeoff_s_                         ? PilotPhase::Tow
              : time_s > landing_s_                       ? PilotPhase::Arrived
              : final_glide_s_ && time_s >= *final_glide_s_ ? PilotPhase::FinalGlide
              : circling_at(time_s)                       ? PilotPhase::Climb
                                                          : PilotPhase::Cruise;
    s.position_m = point.position_m;
    s.geo_position = track_.map().geo_position({point.position_m.east, point.position_m.north});
    s.altitude_m = altitude_of(point.altitude_m);
    s.pressure_altitude_m = pressure_altitude_of(point.altitude_m);
    s.true_airspeed_ms = tas_ms;
    s.indicated_airspeed_kmh =
        tas_ms * std::sqrt(standard_density_kg_m3(s.pressure_altitude_m) / SEA_LEVEL_DENSITY_KG_M3) * KMH_PER_MS;
    s.vertical_speed_ms = point.vertical_speed_ms;
    const double rate_rad_s = radians_from_degrees(state.turn_rate_deg_s);
    s.bank_deg = flying ? degrees_from_radians(std::atan(tas_ms * rate_rad_s / GRAVITY_MS2)) : 0.0;
    s.pitch_deg = flying && tas_ms > 1.0 ? degrees_from_radians(std::atan2(point.vertical_speed_ms, tas_ms)) : 0.0;
    s.heading_deg = heading_deg;
    const double load_factor = 1.0 / std::max(0.2, std::cos(radians_from_degrees(s.bank_deg)));
    s.air_rising_ms =
        flying ? point.vertical_speed_ms - polar_sink_ms(settings_.polar, s.indicated_airspeed_kmh, load_factor) : 0.0;
    s.ground_speed_kmh = length(point.ground_velocity_ms) * KMH_PER_MS;
    s.track_deg = bearing_deg(point.ground_velocity_ms);
    // The goal is the navigation program's to reckon (replay_task, ReplayPlayback).
    s.on_ground = !flying;
    return s;
}
