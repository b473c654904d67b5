// A simple cross-country pilot: cruises toward the goal at the MacCready speed to fly,
// by way of the clouds that mark thermals on its way, circles in lift stronger than its
// MacCready setting, leaves when the climb weakens or the cloud base is near,
// glides home once high enough, and circles over the goal on arrival.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "air_mass.h"
#include "computer_reading.h"
#include "final_glide.h"
#include "glider_motion.h"
#include "glider_polar.h"
#include "ground_vector.h"
#include "instrument_pilot.h"

// Tow: before the glider is first released (the flight not yet moving); never entered again.
enum class PilotPhase { Tow, Cruise, Climb, FinalGlide, Arrived };

const char* pilot_phase_name(PilotPhase phase);

struct Task {
    GroundVector goal_m;
    double goal_elevation_m = 0.0;
    double safety_height_m = 100.0;  // over the goal on arrival
    // Whether the goal is where the flight ends, over which the pilot circles on arrival;
    // a task's turnpoint is flown on from once the navigation counts it.
    bool finish = true;
};

constexpr double CIRCLE_BANK_DEG = 45.0;
constexpr double ARRIVAL_RADIUS_M = 300.0;
constexpr double FINAL_GLIDE_MARGIN_M = 30.0;  // spare height before committing to the glide home

// The turn the pilot circles in lift: its load factor at CIRCLE_BANK_DEG, and its
// airspeed [km/h], a little above the least-sink speed of that turn.
double circling_load_factor();
double circling_speed_kmh(const GliderPolar& polar);

class Pilot {
public:
    Task task;
    double maccready_ms = 1.0;  // for the pilot's own reckoning and the lift it takes
    PilotKind kind = PilotKind::Reckoning;
    // What the flight computer showed at the end of the last frame; the instrument pilot
    // flies by it while it shows the MacCready page.
    ComputerReading reading;

    PilotPhase phase() const { return phase_; }
    // Off tow: the pilot's first free flight starts in cruise (nothing on a later call).
    void release(double time_s) {
        if (phase_ == PilotPhase::Tow) enter(PilotPhase::Cruise, time_s);
    }
    // The sink of the air the pilot has met in straight flight lately [m/s, negative or
    // 0], which its reckoning of the glide home allows for.
    double met_netto_ms() const { return met_netto_ms_; }
    // Where the glider is in the height band the pilot works in: 0 at its bottom (the
    // safety height over the ground), 1 at its top (100 m below the cloud base, or without
    // one the highest top of the day's climbs); as of the last decision.
    double band_share() const { return band_share_; }
    // The setting the pilot takes lift and leaves it by [m/s]: its own, and for the
    // instrument pilot flying by the computer the lower of its own and the computer's.
    double setting_in_use_ms() const;
    // The instrument pilot's press of a MacCready button now: +1 up, -1 down, none.
    std::optional<int> maccready_press(double time_s);
    // The controls for the next step; the phase may change.
    GliderControls decide(const GliderState& glider, const AirMass& air, const GliderPolar& polar, double time_s,
                          double dt_s);

private:
    void enter(PilotPhase phase, double time_s);
    // Steering toward the goal, or the cloud on the way in cruise; the speed is set apart.
    GliderControls fly_toward_goal(const GliderState& glider, const AirMass& air, double time_s) const;
    GliderControls circle(const GliderState& glider, const AirMass& air, const GliderPolar& polar, double time_s);
    void recentre_after_turn(double radius_m);
    // The airspeed to fly in cruise and on final glide: the speed command's, or the pilot's own.
    double cruise_speed_kmh(const GliderState& glider, const AirMass& air, const GliderPolar& polar, bool by_instrument,
                            double time_s);

    PilotPhase phase_ = PilotPhase::Tow;
    double phase_since_s_ = 0.0;
    double left_lift_at_s_ = -1e9;
    double felt_air_move_at_s_ = -1e9;  // the last time the air rose or sank noticeably
    double average_climb_ms_ = 0.0;  // over about one turn
    double met_netto_ms_ = 0.0;
    // Places and positions are in the air's frame: thermals drift with it.
    struct LiftSample {
        GroundVector place_m;
        double rising_ms;
    };
    bool circling_ = false;            // false: still flying straight through the thermal to its core
    LiftSample strongest_;             // on the way in
    GroundVector circle_centre_m;
    std::vector<LiftSample> this_turn_;
    double turned_deg_ = 0.0;
    double last_heading_deg_ = 0.0;
    double band_top_m(const AirMass& air);

    double band_share_ = 1.0;
    size_t band_top_thermals_ = 0;  // the thermals the highest top was found among
    double highest_top_m_ = 0.0;    // above ground
    MacCreadyHand hand_;
    SpeedCommandFollower follower_;
    ClimbDifference climb_difference_;
};
