// The polar flown, fitted from a flight's straight glides: which stretches count as
// glides, the sink brought to sea level, the refusals, and the simulated glider's own
// polar recovered from a test pilot's glides in calm air and in air with thermals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/units.h"
#include "host/sim/airspeed.h"
#include "host/sim/flight_moments.h"
#include "host/sim/flight_setting.h"
#include "host/sim/flown_polar.h"
#include "host/sim/glider_flight.h"
#include "host/sim/glider_library.h"
#include "host/sim/glider_motion.h"

namespace {

const ThreePointPolar ASK21{468, 0, {{74.1, -0.67}, {101.9, -0.90}, {166.7, -2.68}}, 17.95};

// Moments of a glider flying sink_ms(IAS) at sea level, once a second: a glide of
// seconds_each at each airspeed in turn, at altitude_m to begin with, heading north.
struct SyntheticFlight {
    std::vector<FlightMoment> moments;
    double time_s = 0.0, altitude_m;
    explicit SyntheticFlight(double start_altitude_m) : altitude_m(start_altitude_m) {}
    template <typename Sink>
    void glide(double ias_kmh, double seconds, Sink sink_ms, double turn_deg_s = 0.0, bool circling = false) {
        const auto tas_ms = [&](double at_m) {
            return ias_kmh / KMH_PER_MS / std::sqrt(standard_density_kg_m3(at_m) / SEA_LEVEL_DENSITY_KG_M3);
        };
        for (int i = 0; i < int(seconds); ++i) {
            moments.push_back({time_s, altitude_m, tas_ms(altitude_m), -1.0, std::fmod(turn_deg_s * time_s, 360.0), circling});
            // The energy height falls at the true sink of thinner air; the true airspeed
            // falls as the air thickens, and what it loses the height keeps.
            const double root = std::sqrt(standard_density_kg_m3(altitude_m) / SEA_LEVEL_DENSITY_KG_M3);
            const double energy_m = energy_height_m(altitude_m, tas_ms(altitude_m)) + sink_ms(ias_kmh) / root;
            double next_m = altitude_m;
            for (int k = 0; k < 3; ++k) next_m = energy_m - tas_ms(next_m) * tas_ms(next_m) / (2 * GRAVITY_MS2);
            altitude_m = next_m;
            time_s += 1.0;
        }
    }
};

TEST(FlownPolar, ThinAirSinksFasterAndIsBroughtToSeaLevel) {
    const GliderPolar polar = fit_polar(ASK21, 468);
    const auto sink = [&](double kmh) { return polar_sink_ms(polar, kmh); };
    SyntheticFlight flight(4000);  // at 4000 m the glider sinks a fifth faster than at sea level
    flight.glide(90, 60, sink);
    for (const double kmh : {70.0, 80.0, 95.0, 110.0, 130.0, 150.0}) flight.glide(kmh, 60, sink);
    flight.glide(90, 61, sink);
    const FlownPolar fit = fit_flown_polar(flight.moments, "synthetic", 468, 17.95);
    ASSERT_EQ(fit.refusal, "");
    EXPECT_EQ(fit.glides.size(), 6u);
    EXPECT_EQ(fit.bins.size(), 6u);
    for (const double kmh : {70.0, 100.0, 130.0, 150.0}) EXPECT_NEAR(flown_sink_ms(fit, kmh), sink(kmh), 0.005) << kmh;
    EXPECT_LT(fit.standard_error_ms, 0.005);
    // Three points of the fit across the speeds flown, in the polar line's form.
    EXPECT_EQ(fit.points.points[0].airspeed_kmh, 70);
    EXPECT_EQ(fit.points.points[2].airspeed_kmh, 150);
    EXPECT_EQ(polar_line_text(fit.points).substr(0, 12), "468, 0, 70, ");
    EXPECT_EQ(fit.report.refusal, "");
    EXPECT_NEAR(fit.report.least_sink_ms, polar_sink_ms(polar, min_sink_speed_kmh(polar)), 0.01);
}

// Which stretches are straight glides: each case a minute at 100 km/h between two
// minutes left out as the flight's first and last, changed one way.
TEST(FlownPolar, StraightGlidesOnly) {
    const auto sink = [](double) { return -1.0; };
    struct Case {
        const char* what;
        double seconds, turn_deg_s;
        bool circling;
        double speed_step_kmh;  // the speed jumps by this halfway through
        size_t glides;
    };
    const Case cases[] = {
        {"a straight glide", 60, 0, false, 0, 1},
        {"turning at 2 deg/s still counts", 60, 2, false, 0, 1},
        {"turning at 4 deg/s does not", 60, 4, false, 0, 0},
        {"circling does not", 60, 0, true, 0, 0},
        {"a glide of 19 s is too short", 19, 0, false, 0, 0},
        {"a speed 4 km/h off stays one glide", 60, 0, false, 4, 1},
        {"a speed 6 km/h off makes two", 60, 0, false, 6, 2},
        {"two glides of 25 s", 50, 0, false, 10, 2},
        {"two of 20 s and less", 39, 0, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyntheticFlight flight(2000);
        flight.glide(150, 61, sink);
        flight.glide(100, c.seconds / 2, sink, c.turn_deg_s, c.circling);
        flight.glide(100 + c.speed_step_kmh, c.seconds - std::floor(c.seconds / 2), sink, c.turn_deg_s, c.circling);
        flight.glide(150, 61, sink);
        EXPECT_EQ(straight_glides(flight.moments).size(), c.glides);
    }
    // The first and last minute of the flight are never glides, however straight.
    SyntheticFlight whole(2000);
    whole.glide(100, 100, sink);
    const std::vector<StraightGlide> glides = straight_glides(whole.moments);
    ASSERT_EQ(glides.size(), 0u) << "40 s between the edges, of which none is more than a minute from both";
}

TEST(FlownPolar, RefusedWithTheReason) {
    const GliderPolar polar = fit_polar(ASK21, 468);
    const auto ask21 = [&](double kmh) { return polar_sink_ms(polar, kmh); };
    const auto upside_down = [](double kmh) { return -1.5 + 0.0002 * (kmh - 110) * (kmh - 110); };
    struct Case {
        const char* what;
        std::vector<double> speeds;
        std::function<double(double)> sink;
        double mass_kg;
        const char* refusal;
    };
    const Case cases[] = {
        {"no glide", {}, ask21, 468, "no straight glide"},
        {"three speeds", {80, 110, 140}, ask21, 468, "give 3 speeds"},
        {"a span of 25 km/h", {80, 90, 95, 105}, ask21, 468, "span only 25 km/h (80 to 105); a fit needs 30"},
        {"no curve", {80, 100, 120, 140}, upside_down, 468, "do not curve down"},
        {"a mass the computer does not fly", {80, 100, 120, 140}, ask21, 1500,
         "the flight computer would not take the fit (line 4: the glider mass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyntheticFlight flight(2000);
        flight.glide(90, 61, c.sink);
        for (const double kmh : c.speeds) flight.glide(kmh, 40, c.sink);
        flight.glide(90, 61, c.sink);
        const FlownPolar fit = fit_flown_polar(flight.moments, "synthetic", c.mass_kg, 17.95);
        EXPECT_NE(fit.refusal.find(c.refusal), std::string::npos) << fit.refusal;
    }
}

// A test pilot's glides in the simulated glider: released high, the controls held at
// each airspeed, settled for 20 s, glided for glide_s; the moments as a run's trace keeps them.
std::vector<FlightMoment> polar_test_flight(const GliderPolar& polar, const std::vector<FlightSetting>& air,
                                            double glide_s, int rounds) {
    GliderFlight flight;
    flight.navigation.mode = NavigationMode::Off;
    flight.sample_required_altitude = false;
    flight.polar = polar;
    apply_to_flight(flight_setting::PlaceGlider{{0, 0}, 2900, 0, 90}, flight);
    for (const FlightSetting& setting : air) apply_to_flight(setting, flight);
    flight.pilot_on = false;
    std::vector<FlightMoment> moments;
    int64_t frame = 0;
    const auto hold = [&](double kmh, double seconds) {
        flight.controls = {kmh, 0.0};
        for (const int64_t end = frame + std::llround(seconds * 18); frame < end; ++frame) {
            const FlightSample& s = flight.step_to(frame * 1000 / 18);
            moments.push_back({double(s.time_ms) / 1000.0, s.pressure_altitude_m, s.true_airspeed_ms,
                               s.indicated_airspeed_kmh, s.heading_deg, false});
        }
    };
    hold(90, 60);
    for (int round = 0; round < rounds; ++round)
        for (const double kmh : {70.0, 80.0, 90.0, 100.0, 115.0, 130.0, 145.0, 160.0}) hold(kmh, 20 + glide_s);
    hold(90, 61);
    EXPECT_FALSE(flight.glider.on_ground) << "the test ends in the air";
    return moments;
}

// Calm air: the glider's own polar within 0.03 m/s at the speeds a pilot reads.
TEST(FlownPolar, ThreeLibraryGlidersInCalmAir) {
    const auto library = read_glider_library(GLIDER_LIBRARY);
    for (const char* name : {"ASK-21", "LS-8 (18m)", "Duo Discus"}) {
        SCOPED_TRACE(name);
        const LibraryGlider* glider = find_library_glider(library, name);
        ASSERT_NE(glider, nullptr);
        const double mass_kg = glider->polar.reference_mass_kg;
        const GliderPolar polar = fit_polar(glider->polar, mass_kg);
        const FlownPolar fit = fit_flown_polar(polar_test_flight(polar, {}, 40, 1), name, mass_kg,
                                               glider->polar.wing_area_m2);
        ASSERT_EQ(fit.refusal, "");
        for (const double kmh : {80.0, 100.0, 130.0, 160.0})
            EXPECT_NEAR(flown_sink_ms(fit, kmh), polar_sink_ms(polar, kmh), 0.03) << kmh << " km/h";
        EXPECT_LT(fit.standard_error_ms, 0.01);
    }
}

// Thermals along the way and sinking air between them: a longer test, two rounds of
// longer glides. Lift moves the samples' mean up by about 0.2 m/s; the bins' medians see
// through it, and the fit sinks by the air's sink more than the glider does.
TEST(FlownPolar, AirWithThermalsAndSink) {
    std::vector<FlightSetting> air;
    for (int i = 0; i < 30; ++i)  // across the track north, some on it and some beside it
        air.push_back(flight_setting::AddThermal{{{(i % 3 - 1) * 100.0, 1000.0 + 2000.0 * i}, 4.0, 3500}});
    air.push_back(flight_setting::EnvironmentSink{0.06});
    const double mass_kg = ASK21.reference_mass_kg;
    const GliderPolar polar = fit_polar(ASK21, mass_kg);
    const FlownPolar fit = fit_flown_polar(polar_test_flight(polar, air, 100, 2), "ASK-21", mass_kg, 17.95);
    ASSERT_EQ(fit.refusal, "");
    for (const double kmh : {80.0, 100.0, 130.0, 160.0})
        EXPECT_NEAR(flown_sink_ms(fit, kmh), polar_sink_ms(polar, kmh), 0.1) << kmh << " km/h";
}

}  // namespace
