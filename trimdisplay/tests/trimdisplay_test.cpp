// The trim position display through the host: its sound library kept loaded and told to
// end its sounds, its needles on the three dials, its trim step areas, and that it leaves
// the element and mouse-list work to the host.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "soundlib/sound_counts.h"
#include "host/render/gauge_renderer.h"
#include "tests/support/image_check.h"
#include "tests/support/special_files.h"
#include "tests/support/test_support.h"
#include "tests/support/worst_values.h"

namespace fs = std::filesystem;

// The record the sound library counts its loads, releases and TerminateSounds calls into:
// this program exports it under GAUGE_SOUND_COUNTS_SYMBOL, the name the library looks for.
extern "C" {
__attribute__((visibility("default"))) GaugeSoundCounts panel_host_sound_counts{};
}

namespace {

GaugeSoundCounts& sound_library_counts() { return panel_host_sound_counts; }

constexpr const char* SOUND_FILE = "libGaugeSound.so";

// Whether the sound library is in the process, by its file name as the gauge asks for it.
bool sound_library_loaded() {
    void* handle = dlopen(SOUND_FILE, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

// Releases a use of the loaded library that someone else took, as a stray caller would.
void release_sound_library_once() {
    void* handle = dlopen(SOUND_FILE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    dlclose(handle);  // the use this lookup took
    dlclose(handle);  // one more
}

enum class SoundLibrary { present, missing, without_entry_point };

std::string sound_library_source(SoundLibrary kind) {
    if (kind == SoundLibrary::present) return std::string(GAUGE_MODULE_DIR) + "/" + SOUND_FILE;
    return std::string(SOUND_WITHOUT_ENTRY_DIR) + "/" + SOUND_FILE;
}

// The gauge module copied into a folder of its own, with or without a sound library
// beside it, where the module's library search finds it.
struct TrimDisplay : ::testing::Test {
    TestPanel test;
    fs::path module_dir;
    GaugeInstance* gauge = nullptr;

    void SetUp() override {
        // A library an earlier test left loaded is let go here, so only that test fails.
        for (int i = 0; i < 8 && sound_library_loaded(); ++i) release_sound_library_once();
        ASSERT_FALSE(sound_library_loaded());
        sound_library_counts() = {};
    }

    void TearDown() override {
        while (!test.panel.gauges().empty()) test.panel.unload_gauge(*test.panel.gauges().back());
        EXPECT_FALSE(sound_library_loaded()) << "the gauge left the sound library loaded";
    }

    std::string install_module(SoundLibrary kind) {
        module_dir = test.workdir.path / "gauges";
        fs::create_directories(module_dir);
        fs::copy_file(module_path("kx40_trim_display"), module_dir / "kx40_trim_display.so");
        if (kind != SoundLibrary::missing) fs::copy_file(sound_library_source(kind), module_dir / SOUND_FILE);
        return (module_dir / "kx40_trim_display.so").string();
    }

    void load(SoundLibrary kind) { gauge = &test.panel.load_gauge(install_module(kind)); }
    void unload() { test.panel.unload_gauge(*gauge); }
};

void expect_counts(int64_t loads, int64_t releases, int64_t terminations, const std::string& when) {
    const GaugeSoundCounts& counts = sound_library_counts();
    EXPECT_EQ(counts.loads, loads) << when;
    EXPECT_EQ(counts.releases, releases) << when;
    EXPECT_EQ(counts.terminations, terminations) << when;
}

// ---------------------------------------------------------------------------------
// The sound library

TEST_F(TrimDisplay, KeepsTheLibraryLoadedWhileShownAndEndsItsSoundsOnceAtKill) {
    load(SoundLibrary::present);
    expect_counts(1, 0, 0, "after install");
    test.run_frames(20);
    expect_counts(1, 0, 0, "updates find the library loaded");
    EXPECT_TRUE(sound_library_loaded());
    unload();
    expect_counts(1, 1, 1, "after kill");
}

TEST_F(TrimDisplay, UpdateReloadsTheLibraryWhenSomethingReleasedIt) {
    load(SoundLibrary::present);
    release_sound_library_once();
    EXPECT_FALSE(sound_library_loaded());
    expect_counts(1, 1, 0, "released by someone else");
    test.run_frame();
    expect_counts(2, 1, 0, "the next update loads it again");
    test.run_frames(5);
    expect_counts(2, 1, 0, "and only once");
    unload();
    expect_counts(2, 2, 1, "after kill");
}

TEST_F(TrimDisplay, KillWithoutInitializeLoadsEndsAndReleases) {
    auto module = ModuleLibrary::load(install_module(SoundLibrary::present));
    GAUGEHDR& header = module->gauge();
    header.gauge_callback(&header, 12, 0);
    expect_counts(1, 1, 1, "service 12 alone");
}

TEST_F(TrimDisplay, OtherServicesChangeNothing) {
    auto module = ModuleLibrary::load(install_module(SoundLibrary::present));
    GAUGEHDR& header = module->gauge();
    const int32_t others[] = {0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 99, -1};
    for (int32_t service : others) header.gauge_callback(&header, service, 0);
    expect_counts(0, 0, 0, "before the library was loaded");
    header.gauge_callback(&header, 4, 0);
    for (int32_t service : others) header.gauge_callback(&header, service, 0);
    expect_counts(1, 0, 0, "while it is loaded");
    header.gauge_callback(&header, 12, 0);
    expect_counts(1, 1, 1, "kill");
}

TEST_F(TrimDisplay, WorksWithoutTheLibraryAndCallsNothing) {
    load(SoundLibrary::missing);
    test.aircraft.set(0x30F, 0.628);
    test.run_frames(5);
    EXPECT_NEAR(std::remainder(gauge->chain().elements().at(1).angle - 241.07, 360), 0, 0.1);
    ASSERT_TRUE(test.panel.mouse().press(*gauge, {280, 90}));
    test.panel.mouse().release();
    ASSERT_EQ(test.panel.events().sent().size(), 1u);
    unload();
    expect_counts(0, 0, 0, "no library, nothing called or released");
}

// A sound library beside the module that is a pipe, a folder or a device counts as one
// that cannot be loaded: the gauge neither waits on it nor calls anything.
TEST_F(TrimDisplay, ALibraryThatIsNoPlainFileIsNotLoaded) {
    for (const SpecialFile kind : SPECIAL_FILES) {
        SCOPED_TRACE(special_file_name(kind));
        const std::string module = install_module(SoundLibrary::missing);
        const fs::path library = module_dir / SOUND_FILE;
        make_special_file(kind, library);
        EXPECT_TRUE(finishes_within(
            std::chrono::seconds(5),
            [&] {
                gauge = &test.panel.load_gauge(module);
                test.run_frames(3);
                unload();
            },
            {library}));
        expect_counts(0, 0, 0, "nothing loaded, called or released");
        EXPECT_TRUE(is_special_file(kind, library));
        fs::remove_all(module_dir);
    }
}

TEST_F(TrimDisplay, LibraryWithoutEntryPointIsOnlyReleased) {
    load(SoundLibrary::without_entry_point);
    test.run_frames(3);
    unload();
    expect_counts(1, 1, 0, "after kill");
}

// A library the gauge finds but did not load itself belongs to its other user: the gauge
// ends its sounds but leaves that user's use of it alone.
TEST_F(TrimDisplay, KillLeavesAnotherUsersLibraryLoaded) {
    load(SoundLibrary::missing);
    void* other_user = dlopen(sound_library_source(SoundLibrary::present).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(other_user, nullptr);
    test.run_frames(3);
    unload();
    expect_counts(1, 0, 1, "after kill");
    EXPECT_TRUE(sound_library_loaded());
    dlclose(other_user);
    expect_counts(1, 1, 1, "after the other user let go");
}

// ---------------------------------------------------------------------------------
// Needles and areas

double direction_deg(PIXPOINT from, PIXPOINT to) {
    return std::atan2(double(to.y - from.y), double(to.x - from.x)) * 180.0 / M_PI;
}

TEST_F(TrimDisplay, NeedlesPointAtTheirDialMarks) {
    load(SoundLibrary::present);
    struct Case {
        const char* dial;
        uint32_t token;
        size_t element;
        PIXPOINT pivot;
        double value;
        PIXPOINT mark;
    } cases[] = {
        {"right (elevator)", 0x30F, 1, {290, 116}, -0.628, {272, 144}},
        {"right (elevator)", 0x30F, 1, {290, 116}, 0.0, {251, 115}},
        {"right (elevator)", 0x30F, 1, {290, 116}, 0.628, {269, 78}},
        {"middle (rudder)", 0x313, 2, {167, 112}, -0.628, {123, 86}},
        {"middle (rudder)", 0x313, 2, {167, 112}, 0.0, {167, 62}},
        {"middle (rudder)", 0x313, 2, {167, 112}, 0.628, {209, 88}},
        {"left (aileron)", 0x311, 3, {65, 109}, -0.628, {64, 148}},
        {"left (aileron)", 0x311, 3, {65, 109}, 0.0, {21, 108}},
        {"left (aileron)", 0x311, 3, {65, 109}, 0.628, {64, 66}},
    };
    for (const auto& c : cases) {
        test.aircraft.set(c.token, c.value);
        test.run_frame();
        const double angle = gauge->chain().elements().at(c.element).angle;
        EXPECT_NEAR(std::remainder(angle - direction_deg(c.pivot, c.mark), 360), 0, 0.05)
            << c.dial << " at " << c.value;
        test.aircraft.set(c.token, 0);
    }
    test.run_frame();
    // At 0: 9 o'clock, 12 o'clock, 9 o'clock; the aileron aircraft is turned half round.
    EXPECT_NEAR(std::remainder(gauge->chain().elements().at(1).angle - 180, 360), 0, 2);
    EXPECT_NEAR(std::remainder(gauge->chain().elements().at(2).angle - 270, 360), 0, 2);
    EXPECT_NEAR(std::remainder(gauge->chain().elements().at(3).angle - 180, 360), 0, 2);
}

// Trims at the double's edges, handed to the module's needle callback as the simulator
// would (the host's own aircraft keeps its trims within their travel): every value stays
// finite, and a trim that is no number or infinite leaves that needle, and only that
// one, on its last value.
TEST_F(TrimDisplay, WorstTrimsGiveFiniteValuesAndEachNeedleKeepsItsOwn) {
    load(SoundLibrary::present);
    const auto callback = reinterpret_cast<ELEMENT_NEEDLE_800*>(gauge->chain().elements().at(1).record)->element_callback;
    struct Needle {
        uint32_t token;
        double usual;
    } needles[] = {{0x30F, 0.3}, {0x313, -0.2}, {0x311, 0.5}};
    const auto shown = [callback](uint32_t token, double trim) {
        ELEMENT_NEEDLE needle{};
        needle.source_var.id = token;
        needle.source_var.var_value.n = trim;
        return callback(&needle.header);
    };
    for (const WorstValue& worst : WORST_VALUES) {
        for (const Needle& needle : needles) {
            SCOPED_TRACE(std::string(worst.name) + " on token " + std::to_string(needle.token));
            for (const Needle& each : needles) shown(each.token, each.usual);
            EXPECT_TRUE(std::isfinite(shown(needle.token, worst.value)));
            for (const Needle& each : needles) {
                if (each.token == needle.token && std::isfinite(worst.value)) continue;
                EXPECT_EQ(shown(each.token, std::numeric_limits<double>::quiet_NaN()), each.usual);
            }
        }
    }
}

struct Area {
    const char* name;
    PIXPOINT point;  // inside the area, on the face
    uint32_t event_id;
};

const Area AREAS[] = {
    {"elevator up", {280, 90}, 0x1004F},  {"elevator down", {280, 140}, 0x10047},
    {"rudder right", {190, 100}, 0x102E7}, {"rudder left", {140, 100}, 0x102E6},
    {"aileron up", {50, 80}, 0x102E5},    {"aileron down", {50, 130}, 0x102E4},
};

TEST_F(TrimDisplay, EachAreaSendsItsEventWithValueZeroAndReturnsZero) {
    load(SoundLibrary::present);
    for (const auto& area : AREAS) {
        test.panel.events().clear_sent();
        ASSERT_TRUE(test.panel.mouse().press(*gauge, area.point)) << area.name;
        test.panel.mouse().release();
        ASSERT_EQ(test.panel.events().sent().size(), 1u) << area.name;
        EXPECT_EQ(test.panel.events().sent()[0].event_id, area.event_id) << area.name;
        EXPECT_EQ(test.panel.events().sent()[0].value, 0u) << area.name;

        const MouseArea* hit = gauge->mouse().hit(area.point);
        PIXPOINT relative{1, 1};
        EXPECT_EQ(hit->record->mouse_function(&relative, MOUSE_LEFTSINGLE), 0u) << area.name;
        EXPECT_EQ(hit->record->mouse_function(&relative, MOUSE_DOWN_REPEAT), 0u) << area.name;
    }
}

TEST_F(TrimDisplay, HoldingAnAreaKeepsSteppingTheTrim) {
    load(SoundLibrary::present);
    ASSERT_TRUE(test.panel.mouse().press(*gauge, {50, 80}));
    test.run_frames(18);
    test.panel.mouse().release();
    const size_t held = test.panel.events().sent().size();
    EXPECT_GT(held, 3u);
    for (const auto& event : test.panel.events().sent()) {
        EXPECT_EQ(event.event_id, 0x102E5u);
        EXPECT_EQ(event.value, 0u);
    }
    test.run_frames(18);
    EXPECT_EQ(test.panel.events().sent().size(), held) << "released: no more steps";
    EXPECT_GT(test.aircraft.read(0x311).n, 0.0) << "the aileron trim moved right";
}

TEST_F(TrimDisplay, DeclaresNoRoutineAndLeavesChainAndMouseListToTheHost) {
    test.panel.record_calls(true);
    load(SoundLibrary::present);
    const GAUGEHDR& header = gauge->header();
    EXPECT_EQ(header.gauge_header_version, 800u);
    EXPECT_EQ(gauge->module().linkage().module_version, 0x800u);
    EXPECT_TRUE(header.query_routine == nullptr && header.install_routine == nullptr &&
                header.initialize_routine == nullptr && header.update_routine == nullptr &&
                header.generate_routine == nullptr && header.draw_routine == nullptr &&
                header.kill_routine == nullptr);
    test.run_frames(5);
    test.panel.mouse().press(*gauge, {280, 90});
    test.panel.mouse().release();
    unload();
    for (const auto& call : test.panel.recorder().calls()) {
        EXPECT_NE(call.operation.rfind("element_list", 0), 0u) << call.operation;
        EXPECT_NE(call.operation.rfind("mouse_list", 0), 0u) << call.operation;
    }
    EXPECT_FALSE(test.panel.recorder().calls().empty()) << "the click's event was recorded";
}

TEST_F(TrimDisplay, DrawsTheRudderAircraftNoseUpAtZero) {
    load(SoundLibrary::present);
    test.run_frame();
    GaugeRenderer renderer;
    PictureCheck picture(renderer.render(*gauge), "trimdisplay-zero");
    ASSERT_EQ(cairo_image_surface_get_width(picture.surface()), 329);
    ASSERT_EQ(cairo_image_surface_get_height(picture.surface()), 174);
    // The fuselage runs from the pivot up toward 12 o'clock; beside it is the dark panel.
    picture.expect(167, 87, picture.at(167, 87).brightness() > 150, "the fuselage, light");
    picture.expect(157, 95, picture.at(157, 95).brightness() < 60, "the dark panel beside it");
}

}  // namespace
