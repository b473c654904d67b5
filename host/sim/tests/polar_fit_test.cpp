// Three-point polars: the fit, the library of gliders and the polar line a pilot brings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/glider_file.h"
#include "host/core/base/host_error.h"
#include "host/sim/glider_library.h"
#include "host/sim/glider_polar.h"
#include "host/sim/polar_file.h"

namespace {

TEST(PolarFit, TheAsk21AtItsReferenceMass) {
    const ThreePointPolar ask21{468, 0, {{74.1, -0.67}, {101.9, -0.90}, {166.7, -2.68}}, 17.95};
    const GliderPolar polar = fit_polar(ask21, 468);
    EXPECT_NEAR(polar_scale(polar), 15.99, 0.005);
    EXPECT_NEAR(polar.a, -0.0033153, 5e-8);
    EXPECT_NEAR(polar.b, 0.0282110, 5e-8);
    EXPECT_NEAR(polar.c, -0.1014332, 5e-8);
    EXPECT_EQ(polar.mass_kg, 468);
    EXPECT_EQ(polar.wing_area_m2, 17.95);
    EXPECT_NEAR(min_sink_speed_kmh(polar), 68.0, 0.05);
    EXPECT_NEAR(polar_sink_ms(polar, min_sink_speed_kmh(polar)), -0.662, 0.0005);
    const double best_kmh = speed_to_fly_kmh(polar, 0.0, 0.0);
    EXPECT_NEAR(best_kmh, 88.5, 0.05);
    EXPECT_NEAR(best_kmh / 3.6 / -polar_sink_ms(polar, best_kmh), 32.8, 0.05);
}

// Every glider of the library: the parabola passes through its points at the reference
// mass and through the points moved by sqrt(mass ratio) with full ballast, and the
// computer takes it, rounded into its file, at both masses.
TEST(PolarFit, EveryLibraryGliderThroughItsPointsAtEveryMass) {
    const auto library = read_glider_library(GLIDER_LIBRARY);
    ASSERT_GE(library.size(), 12u);
    for (const LibraryGlider& glider : library) {
        const ThreePointPolar& measured = glider.polar;
        for (const double mass : {measured.reference_mass_kg, measured.reference_mass_kg + measured.max_ballast_l}) {
            SCOPED_TRACE(glider.name + " at " + std::to_string(mass) + " kg");
            const GliderPolar polar = fit_polar(measured, mass);
            for (const PolarPoint& point : measured.points) {
                const PolarPoint moved = point_at_mass(measured, point, mass);
                EXPECT_NEAR(polar_sink_ms(polar, moved.airspeed_kmh), moved.sink_ms, 1e-9);
            }
            EXPECT_EQ(polar_refusal(polar), "");
            const std::string text = glider_file_text(polar);
            std::vector<std::string_view> lines;
            for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1)
                lines.push_back(std::string_view(text).substr(start, text.find('\n', start) + 1 - start));
            EXPECT_TRUE(parse_glider_file(lines).taken()) << text;
        }
    }
    ASSERT_NE(find_library_glider(library, "ask-21"), nullptr) << "the name's case aside";
    EXPECT_EQ(find_library_glider(library, "ASK-21")->polar.wing_area_m2, 17.95);
    EXPECT_EQ(find_library_glider(library, "ASK-22"), nullptr);
}

TEST(GliderLibrary, RowsThatCannotBeUsedAreNamedByLine) {
    const std::string header =
        "name,reference_mass_kg,max_ballast_l,v1_kmh,w1_ms,v2_kmh,w2_ms,v3_kmh,w3_ms,wing_area_m2\n";
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"no header", "ASK-21,468,0,74.1,-0.67,101.9,-0.90,166.7,-2.68,17.95\n", "lib.csv:1: expected the header row"},
        {"empty", "", "lib.csv: empty"},
        {"a number short", header + "A,468,0,74.1,-0.67,101.9,-0.90,166.7,-2.68\n",
         "lib.csv:2: A: the polar gives no wing area"},
        {"not a number", header + "A,468,0,74.1,-0.67,fast,-0.90,166.7,-2.68,17.95\n",
         "lib.csv:2: number 5 (v2 in km/h) must be a number, not \"fast\""},
        {"speeds not rising", header + "A,468,0,101.9,-0.90,74.1,-0.67,166.7,-2.68,17.95\n",
         "lib.csv:2: A: the three airspeeds must be above 0 and rising"},
        {"a name twice", header + "A,468,0,74.1,-0.67,101.9,-0.90,166.7,-2.68,17.95\n" +
                             "a,468,0,74.1,-0.67,101.9,-0.90,166.7,-2.68,17.95\n",
         "lib.csv:3: \"a\" is in the library already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse_glider_library(c.text, "lib.csv");
            ADD_FAILURE() << "accepted";
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.error).size()), c.error) << e.what();
        }
    }
}

TEST(PolarFile, OneLineWithCommentsAround) {
    const ThreePointPolar polar = parse_polar_file(
        "* LS-4, measured\n*\n\n 361, 121, 100, -0.69, 120, -0.87, 150, -1.44, 10.5 \r\n* the end\n", "ls4.plr");
    EXPECT_EQ(polar.reference_mass_kg, 361);
    EXPECT_EQ(polar.max_ballast_l, 121);
    EXPECT_EQ(polar.points[2].airspeed_kmh, 150);
    EXPECT_EQ(polar.points[2].sink_ms, -1.44);
    EXPECT_EQ(polar.wing_area_m2, 10.5);
    EXPECT_EQ(parse_polar_line("361,121,100,-0.69,120,-0.87,150,-1.44").wing_area_m2, 0.0) << "no wing area";

    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"only comments", "* nothing\n", "p.plr: no polar line"},
        {"two polar lines", "361,121,100,-0.69,120,-0.87,150,-1.44\n361,121,100,-0.69,120,-0.87,150,-1.44\n",
         "p.plr:2: a second polar line"},
        {"ten numbers", "* x\n1,2,3,4,5,6,7,8,9,10\n", "p.plr:2: expected 8 or 9 numbers"},
        {"an empty number", "361,,100,-0.69,120,-0.87,150,-1.44\n", "p.plr:1: number 2 is not a number: \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse_polar_file(c.text, "p.plr");
            ADD_FAILURE() << "accepted";
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.error).size()), c.error) << e.what();
        }
    }
}

}  // namespace
