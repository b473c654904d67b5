// Stepping the flight, its sample, and handing the sample to the aircraft's tokens.
#include "glider_flight.h"

#include <algorithm>

#include "air_data.h"
#include "flight_tokens.h"
#include "frame/units.h"

const FlightSample& GliderFlight::step_to(int64_t now_ms) {
    std::optional<PilotPhase> entered;
    // Nothing moves on the first call, which only records the time, nor when time stands still or
    // goes back; the sample is still taken below.
    if (moving && last_ms_ && now_ms > *last_ms_) {
        // The first step the flight moves releases the glider from the tow; a flight that
        // moved from its first step was never on tow, and enters nothing.
        if (pilot.phase() == PilotPhase::Tow) {
            // The release is dated to the previous step's time, the start of this step's interval.
            pilot.release(double(*last_ms_) / MS_PER_SECOND);
            // stood_on_tow_ is set only by an earlier step that stood still on tow, so only then
            // does the release count as a phase entered.
            if (stood_on_tow_) entered = pilot.phase();
        }
        // From 1000 to 1250 ms, dt_s is 0.25 and time_s 1.0: the pilot and glider are stepped from
        // the interval's start.
        const double dt_s = double(now_ms - *last_ms_) / MS_PER_SECOND;
        const double time_s = double(*last_ms_) / MS_PER_SECOND;
        // With the pilot off or on the ground, the controls keep their last values.
        if (pilot_on && !glider.on_ground) {
            const PilotPhase before = pilot.phase();
            controls = pilot.decide(glider, air, polar, time_s, dt_s);
            // A phase the pilot enters here replaces the one entered at the release.
            if (pilot.phase() != before) entered = pilot.phase();
        }
        step_glider(glider, controls, air, polar, time_s, dt_s);
    }
    // Only a step with time advancing while the flight stands records whether it stood on tow; its
    // value is read at the next moving step.
    if (!moving && last_ms_ && now_ms > *last_ms_) stood_on_tow_ = pilot.phase() == PilotPhase::Tow;
    last_ms_ = now_ms;
    // The sample is taken after the step, so it holds the state at now_ms, and the navigation
    // below reads this sample.
    take_sample(now_ms, entered);
    // The navigation reckons once a simulated second, written to its file or not.
    if (now_ms / MS_PER_SECOND != navigated_second_) {
        navigated_second_ = now_ms / MS_PER_SECOND;
        // The fix comes first because taking it advances the navigator, whose next point the
        // steering then reads.
        const NavigationFix fix = navigation_fix(now_ms);
        if (task_) steer_to_next_point();
        navigation.step(now_ms, fix);
    }
    return sample_;
}

void GliderFlight::fly_task(NavigationTask task) {
    task_ = std::move(task);
    // A new navigator is built on each call, so the progress through the task starts again.
    navigator_.emplace(*task_);
    steer_to_next_point();
}

void GliderFlight::add_turnpoint(TaskPoint point) {
    // Appending rebuilds the whole task from a copy of its points, keeping its name or
    // "turnpoints" for the first point.
    std::vector<TaskPoint> points = task_ ? task_->points : std::vector<TaskPoint>{};
    points.push_back(std::move(point));
    fly_task(make_task(task_ ? task_->name : "turnpoints", std::move(points)));
}

void GliderFlight::steer_to_next_point() {
    // Needs navigator_ to hold a navigator; both callers call this only after a task has been set.
    const TaskProgress& progress = navigator_->progress();
    const TaskPoint& next = progress.next_point();
    const flightdata::MapPosition place = earth.map.map_position(next.position);
    pilot.task.goal_m = {place.east_m, place.north_m};
    pilot.task.goal_elevation_m = next.elevation_m;
    // The pilot flies to finish only when the next point is the task's last.
    pilot.task.finish = progress.next_index() + 1 == progress.task().points.size();
}

NavigationFix GliderFlight::navigation_fix(int64_t now_ms) {
    if (task_) {
        navigator_->take(GroundFix{sample_.geo_position, now_ms, sample_.ground_speed_kmh, sample_.track_deg}, now_ms);
        return navigator_->fix();
    }
    TaskPoint finish;
    finish.name = "goal";
    finish.position = earth.map.geo_position({pilot.task.goal_m.east, pilot.task.goal_m.north});
    finish.elevation_m = pilot.task.goal_elevation_m;
    // Without a task, a one-point "goal" task is rebuilt when there is none yet or the goal's
    // place or elevation differs exactly, so an unchanged goal keeps the navigator's progress.
    if (const TaskPoint* flown = navigator_ ? &navigator_->progress().task().finish() : nullptr;
        !flown || flown->position.latitude_deg != finish.position.latitude_deg ||
        flown->position.longitude_deg != finish.position.longitude_deg || flown->elevation_m != finish.elevation_m)
        navigator_.emplace(make_task("goal", {finish}));
    navigator_->take(GroundFix{sample_.geo_position, now_ms, sample_.ground_speed_kmh, sample_.track_deg}, now_ms);
    return navigator_->fix();
}

void GliderFlight::take_sample(int64_t now_ms, std::optional<PilotPhase> entered) {
    FlightSample& s = sample_;
    s.time_ms = now_ms;
    s.pilot_on = pilot_on;
    s.phase = pilot.phase();
    s.entered = entered;
    s.position_m = glider.position_m;
    s.geo_position = earth.map.geo_position({glider.position_m.east, glider.position_m.north});
    s.altitude_m = glider.altitude_m;
    s.pressure_altitude_m = air.pressure_altitude_m(glider.altitude_m);
    s.indicated_airspeed_kmh = indicated_airspeed_kmh(glider, air);
    s.true_airspeed_ms = glider.true_airspeed_ms;
    s.vertical_speed_ms = glider.vertical_speed_ms;
    s.air_rising_ms = glider.air_rising_ms;
    s.heading_deg = glider.heading_deg;
    s.bank_deg = glider.bank_deg;
    s.pitch_deg = glider.pitch_deg;
    s.ground_speed_kmh = length(glider.ground_velocity_ms) * KMH_PER_MS;
    s.track_deg = bearing_deg(glider.ground_velocity_ms);
    // A task's distance is the navigation's, still to fly along its legs.
    s.goal_distance_km = task_ ? navigator_->progress().distance_to_fly_m(s.geo_position) / METRES_PER_KM
                               : length(pilot.task.goal_m - glider.position_m) / METRES_PER_KM;
    s.goal_elevation_m = pilot.task.goal_elevation_m;
    s.task_points_reached = static_cast<int>(task_points_reached());
    // The required altitude is worked out only when sample_required_altitude asks for it;
    // otherwise it is left empty.
    s.required_altitude_m = sample_required_altitude
                                ? required_altitude_m(glider, pilot.task, air, polar, pilot.maccready_ms, pilot.met_netto_ms())
                                : std::nullopt;
    s.on_ground = glider.on_ground;
}

void GliderFlight::write_tokens(Aircraft& aircraft) const {
    // A flight that stands writes nothing, so the tokens hold what another writer last set.
    if (!moving) return;
    write_flight_tokens(sample_, aircraft);
}
