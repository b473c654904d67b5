// Parsing scenarios: words of a line, numbers and names checked, each error a Problem of
// the file and the line.
#include "scenario.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "frame/units.h"
#include "host/core/base/byte_order_mark.h"
#include "host/core/base/value_with_unit.h"
#include "host/sim/thermal_climb.h"
#include "host/flightdata/cup_file.h"
#include "host/flightdata/geo_position.h"
#include "navigation/task.h"
#include "host/flightdata/utc_date.h"

namespace scenario {

namespace {

using Words = std::vector<std::string>;

// Words apart by blanks; "a quoted word" may hold blanks (a gauge name such as
// "Corvantis T-KOR"); a # outside quotes starts a comment. A quote left open: nullopt.
std::optional<Words> split_words(std::string_view line) {
    Words words;
    std::string word;
    bool in_word = false, quoted = false;
    for (const char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else word += c;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            quoted = in_word = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quoted) return std::nullopt;
    if (in_word) words.push_back(std::move(word));
    return words;
}

// Reads the words of one command, throwing ScenarioError with the place of the line.
class Line {
public:
    Line(const std::filesystem::path& file, int number, Words words)
        : file_(file), number_(number), words_(std::move(words)) {}

    // The message may quote what the line holds: control characters are shown as \xNN.
    [[noreturn]] void fail(const std::string& what) const {
        std::string shown;
        for (const char c : what) {
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
                shown += c;
                continue;
            }
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            shown += escaped;
        }
        throw ScenarioError(Problem{file_, number_, shown});
    }
    const std::string& command() const { return words_[0]; }
    size_t arguments() const { return words_.size() - 1; }
    void expect_arguments(size_t least, size_t most, const char* usage) const {
        if (arguments() < least || arguments() > most) fail(command() + " takes " + usage);
    }
    const std::string& word(size_t i) const { return words_.at(i + 1); }

    // Whether the word reads as a number at all (an area's name does not).
    bool is_number(size_t i) const {
        const std::string& text = word(i);
        double value = 0.0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    }
    double number(size_t i, const char* what) const {
        const double value = any_number(i, what);
        if (!std::isfinite(value)) fail(std::string(what) + " must be a number, not \"" + word(i) + "\"");
        return value;
    }
    // A number, or nan, inf and -inf, which a simulator may deliver in a token.
    double any_number(size_t i, const char* what) const {
        const std::string& text = word(i);
        double value = 0.0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            fail(std::string(what) + " must be a number, not \"" + text + "\"");
        return value;
    }
    double number_in(size_t i, const char* what, double least, double most) const {
        const double value = number(i, what);
        if (value < least || value > most) {
            std::ostringstream range;
            range << what << " must lie from " << least << " to " << most << ", not " << word(i);
            fail(range.str());
        }
        return value;
    }
    // A speed or a height with its unit ("54kt", "3280ft") or bare in km/h or m; the range
    // in those.
    double value_in(size_t i, const char* what, Quantity quantity, double least, double most) const {
        const ValueWithUnit read = read_value_with_unit(word(i), quantity);
        if (!read.read()) fail(std::string(what) + " " + read.error);
        if (read.value < least || read.value > most) {
            const char* unit = quantity == Quantity::SPEED_KMH ? "km/h" : "m";
            std::ostringstream range;
            range << what << " must lie from " << least << " to " << most << " " << unit << ", not " << word(i);
            if (!is_number(i)) range << " (" << read.value << " " << unit << ")";
            fail(range.str());
        }
        return read.value;
    }
    int integer(size_t i, const char* what, int least, int most) const {
        const double value = number_in(i, what, least, most);
        if (value != std::floor(value)) fail(std::string(what) + " must be a whole number, not \"" + word(i) + "\"");
        return int(value);
    }
    uint32_t unsigned_number(size_t i, const char* what) const {
        std::string text = word(i);
        int base = 10;
        if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2), base = 16;
        uint32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            fail(std::string(what) + " must be a number, decimal or 0x hexadecimal, not \"" + word(i) + "\"");
        return value;
    }
    bool on_off(size_t i) const {
        if (word(i) == "on") return true;
        if (word(i) == "off") return false;
        fail(command() + " is on or off, not \"" + word(i) + "\"");
    }
    int64_t time(size_t i) const {
        auto ms = parse_time_ms(word(i));
        if (!ms) fail("\"" + word(i) + "\" is no time: seconds, m:ss or h:mm:ss, at most 1000:00:00");
        return *ms;
    }
    // A time of day, h:mm:ss from 0:00:00 to 23:59:59, in seconds.
    int64_t time_of_day(size_t i) const {
        auto ms = parse_time_ms(word(i));
        if (!ms || *ms % MS_PER_SECOND != 0 || *ms >= int64_t(SECONDS_PER_DAY) * MS_PER_SECOND)
            fail("\"" + word(i) + "\" is no time of day: hh:mm:ss from 0:00:00 to 23:59:59");
        return *ms / MS_PER_SECOND;
    }
    // "YYYY-MM-DD", a day of the calendar.
    flightdata::UtcDate date(size_t i) const {
        const std::string& text = word(i);
        flightdata::UtcDate date;
        int* const parts[] = {&date.year, &date.month, &date.day};
        const char* at = text.data();
        const char* const end = text.data() + text.size();
        for (size_t part = 0; part < 3; ++part) {
            const char* const begin = at;
            auto [stop, error] = std::from_chars(at, end, *parts[part]);
            const size_t digits = size_t(stop - begin);
            if (error != std::errc() || digits != (part == 0 ? 4u : 2u) || (part < 2 && (stop == end || *stop != '-')))
                fail("\"" + text + "\" is no date: YYYY-MM-DD");
            at = part < 2 ? stop + 1 : stop;
        }
        if (at != end) fail("\"" + text + "\" is no date: YYYY-MM-DD");
        if (const auto problem = flightdata::utc_date_problem(date)) fail(*problem);
        return date;
    }
    // Words first..last-1 joined by blanks, for the flight's log: printable, at most 60
    // characters (the log spells letters with accents plainly).
    std::string log_text(size_t first, size_t last, const char* what) const {
        std::string text;
        for (size_t i = first; i < last; ++i) text += (i > first ? " " : "") + name(i, what);
        if (text.size() > 60) fail(std::string(what) + " is longer than 60 characters");
        return text;
    }
    // A name that becomes part of a message or a file name: printable characters only.
    const std::string& name(size_t i, const char* what) const {
        const std::string& text = word(i);
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fail(std::string(what) + " holds a control character");
        return text;
    }
    PilotPhase phase(size_t i) const {
        for (PilotPhase phase : {PilotPhase::Climb, PilotPhase::FinalGlide, PilotPhase::Arrived, PilotPhase::Cruise})
            if (word(i) == pilot_phase_name(phase)) return phase;
        fail("\"" + word(i) + "\" is no moment of the flight: cruise, climb, final-glide or arrived");
    }
    // A phase after a keyword ("on climb", "until arrived") at argument i, when present.
    std::optional<PilotPhase> phase_after(size_t i, const char* keyword) const {
        if (arguments() <= i) return std::nullopt;
        if (word(i) != keyword || arguments() != i + 2) fail(command() + ": expected \"" + keyword + " MOMENT\" after its arguments");
        return phase(i + 1);
    }

    const std::filesystem::path& file() const { return file_; }

private:
    const std::filesystem::path& file_;
    int number_;
    Words words_;
};

// "snapshot NAME [on MOMENT]", and "picture" the same without the caption below it.
Snapshot snapshot_command(const Line& l, bool captioned) {
    l.expect_arguments(1, 3, "a name, and \"on MOMENT\" to wait for it");
    const std::string& name = l.name(0, "the snapshot's name");
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        l.fail("a snapshot's name becomes a file name: \"" + name + "\" won't do");
    return Snapshot{name, l.phase_after(1, "on"), captioned};
}

GroundVector km_position(const Line& line, size_t i) {
    return {line.number_in(i, "east [km]", -FARTHEST_PLACE_KM, FARTHEST_PLACE_KM) * METRES_PER_KM,
            line.number_in(i + 1, "north [km]", -FARTHEST_PLACE_KM, FARTHEST_PLACE_KM) * METRES_PER_KM};
}

// "polartest SPEED... [glide SECONDS]": a test pilot's straight glides in a row, the
// controls held at each indicated airspeed for POLAR_TEST_SETTLE_S and then the glide, with
// the pilot off; what a polar is fitted from (panel polar --fit).
std::vector<Command> polar_test_commands(const Line& l) {
    size_t speeds = l.arguments();
    double glide_s = POLAR_TEST_GLIDE_S;
    if (speeds >= 2 && l.word(speeds - 2) == "glide") {
        glide_s = l.number_in(speeds - 1, "the glide [s]", 20, 3600);
        speeds -= 2;
    }
    if (speeds < 1) l.fail("polartest takes the airspeeds to glide at [km/h], and \"glide\" and seconds");
    std::vector<Command> commands{FlightSetting{PilotSwitch{false}}};
    for (size_t i = 0; i < speeds; ++i) {
        commands.push_back(FlightSetting{Controls{l.value_in(i, "the airspeed", Quantity::SPEED_KMH, 50, 280), 0.0}});
        commands.push_back(RunFor{std::llround((POLAR_TEST_SETTLE_S + glide_s) * MS_PER_SECOND), std::nullopt});
    }
    return commands;
}

using Reader = std::function<Command(const Line&)>;

const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = {
        {"panel", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a panel file");
             return PanelFile{l.name(0, "the panel file's name")};
         }},
        {"polar", [](const Line& l) -> Command {
             if (l.arguments() < 1) l.fail("polar takes a glider of the library or a polar file, and \"ballast\" and litres");
             // A name may hold blanks ("LS-8 (18m)"); the ballast, when given, ends the line.
             size_t name_words = l.arguments();
             double ballast_l = 0.0;
             if (name_words >= 3 && l.word(name_words - 2) == "ballast") {
                 ballast_l = l.number_in(name_words - 1, "the water ballast [l]", 0, 1000);
                 name_words -= 2;
             }
             std::string glider = l.name(0, "the glider's name");
             for (size_t i = 1; i < name_words; ++i) glider += " " + l.name(i, "the glider's name");
             return ChooseGlider{glider, ballast_l};
         }},
        {"pressure", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a sea-level pressure [hPa]");
             return SeaLevelPressure{l.number_in(0, "the pressure [hPa]", 800, 1100)};
         }},
        {"ground", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "an elevation [m]");
             return GroundElevation{l.value_in(0, "the ground's elevation", Quantity::HEIGHT_M, -500, 5000)};
         }},
        {"wind", [](const Line& l) -> Command {
             l.expect_arguments(2, 2, "the direction it blows from [degrees] and its speed [km/h]");
             return SetWind{{l.number_in(0, "the wind's direction", 0, 360), l.value_in(1, "the wind's speed", Quantity::SPEED_KMH, 0, WIND_SPEED_MAX_KMH)}};
         }},
        {"sink", [](const Line& l) -> Command {
             l.expect_arguments(1, 2, "a sink [m/s], or \"balanced\" and an area [km^2]");
             if (l.word(0) == "balanced") {
                 l.expect_arguments(2, 2, "\"balanced\" and an area [km^2]");
                 return BalancedSink{l.number_in(1, "the area [km^2]", 0.01, 1e6)};
             }
             l.expect_arguments(1, 1, "a sink [m/s]");
             return EnvironmentSink{l.number_in(0, "the sink [m/s]", 0, 10)};
         }},
        {"thermal", [](const Line& l) -> Command {
             if (l.arguments() >= 3 && l.word(2) == "climb") {  // thermal EAST NORTH climb CLIMB TOP
                 l.expect_arguments(5, 5, "east and north [km], \"climb\", the best climb [m/s] and the top [m above ground]");
                 const double climb_ms = l.number_in(3, "the best climb [m/s]", 0.1, 10);
                 const double top_m = l.value_in(4, "the top of the climb [m above ground]", Quantity::HEIGHT_M, 200, 5000);
                 const std::optional<Thermal> thermal = thermal_for_climb(km_position(l, 0), climb_ms, top_m);
                 if (!thermal) l.fail("no thermal gives a best climb of " + l.word(3) + " m/s that ends at " + l.word(4) +
                                      " m above ground: take a weaker climb or a higher top");
                 return AddThermal{*thermal};
             }
             l.expect_arguments(4, 4, "east and north [km], convective velocity [m/s] and mixing height [m], or east, north, \"climb\", the best climb [m/s] and the top [m]");
             return AddThermal{{km_position(l, 0), l.number_in(2, "the convective velocity [m/s]", 0, 15),
                                l.value_in(3, "the mixing height", Quantity::HEIGHT_M, 100, 6000)}};
         }},
        {"cloudbase", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "an altitude [m]");
             return CloudBase{l.value_in(0, "the cloud base (above sea level)", Quantity::HEIGHT_M, -500, 20000)};
         }},
        {"goal", [](const Line& l) -> Command {
             l.expect_arguments(3, 3, "east and north [km] and an elevation [m]");
             return SetGoal{km_position(l, 0), l.value_in(2, "the goal's elevation", Quantity::HEIGHT_M, -500, 5000)};
         }},
        {"task", [](const Line& l) -> Command {
             if (l.arguments() < 2) l.fail("task takes a .cup file (beside the scenario) and the name of one of its tasks");
             std::string name = l.name(1, "the task's name");
             for (size_t i = 2; i < l.arguments(); ++i) name += " " + l.name(i, "the task's name");
             const std::filesystem::path cup = l.file().parent_path() / l.name(0, "the .cup file");
             std::optional<NavigationTask> flown;
             std::string problem;
             try {
                 const flightdata::CupFile file = flightdata::load_cup_file(cup);
                 if (const flightdata::CupTask* task = file.task(name)) flown = task_from_cup(*task, cup);
                 else problem = cup.string() + " holds no task \"" + name + "\"";
             } catch (const std::runtime_error& e) {  // the file's own problems, FILE:LINE each
                 problem = e.what();
                 while (!problem.empty() && problem.back() == '\n') problem.pop_back();
             }
             if (!flown) l.fail(problem);
             return FlyTask{std::move(*flown)};
         }},
        {"turnpoint", [](const Line& l) -> Command {
             l.expect_arguments(3, 4, "east and north [km], an elevation [m] and a cylinder's radius [m] (500 unless given)");
             const double radius_m = l.arguments() == 4 ? l.value_in(3, "the radius", Quantity::HEIGHT_M, 10, 50000)
                                                          : DEFAULT_ZONE_RADIUS_M;
             return AddTurnpoint{km_position(l, 0), l.value_in(2, "the turnpoint's elevation", Quantity::HEIGHT_M, -500, 5000),
                                 radius_m};
         }},
        {"safety", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a height over the goal [m]");
             return SafetyHeight{l.value_in(0, "the safety height", Quantity::HEIGHT_M, 0, 2000)};
         }},
        {"glider", [](const Line& l) -> Command {
             l.expect_arguments(5, 5, "east and north [km], altitude [m], heading [degrees] and airspeed [km/h]");
             return PlaceGlider{km_position(l, 0), l.value_in(2, "the altitude", Quantity::HEIGHT_M, -500, 12000),
                                l.number_in(3, "the heading", 0, 360), l.value_in(4, "the airspeed", Quantity::SPEED_KMH, 50, 280)};
         }},
        {"maccready", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a setting [m/s]");
             return MacCready{l.number_in(0, "the MacCready setting [m/s]", 0, 10)};
         }},
        {"flight", [](const Line& l) -> Command { l.expect_arguments(1, 1, "on or off"); return FlightSwitch{l.on_off(0)}; }},
        {"pilot", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "on, off, instrument or reckoning");
             if (l.word(0) == "instrument") return ChoosePilot{PilotKind::Instrument};
             if (l.word(0) == "reckoning") return ChoosePilot{PilotKind::Reckoning};
             if (l.word(0) != "on" && l.word(0) != "off")
                 l.fail("pilot is on, off, instrument or reckoning, not \"" + l.word(0) + "\"");
             return PilotSwitch{l.on_off(0)};
         }},
        {"controls", [](const Line& l) -> Command {
             l.expect_arguments(2, 2, "an airspeed [km/h] and a bank [degrees]");
             return Controls{l.value_in(0, "the airspeed", Quantity::SPEED_KMH, 50, 280), l.number_in(1, "the bank", -60, 60)};
         }},
        {"nav", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "on, off or invalid");
             if (l.word(0) == "invalid") return Navigation{NavigationMode::Invalid};
             return Navigation{l.on_off(0) ? NavigationMode::Valid : NavigationMode::Off};
         }},
        {"origin", [](const Line& l) -> Command {
             l.expect_arguments(2, 2, "a latitude and a longitude [degrees, north and east positive]");
             const flightdata::GeoPosition origin{.latitude_deg = l.number(0, "the latitude"),
                                                  .longitude_deg = l.number(1, "the longitude")};
             if (const auto problem = flightdata::geo_position_problem(origin)) l.fail("origin: " + *problem);
             return Origin{origin};
         }},
        {"date", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a UTC date, YYYY-MM-DD");
             return StartDate{l.date(0)};
         }},
        {"pilotname", [](const Line& l) -> Command {
             if (l.arguments() < 1) l.fail("pilotname takes the pilot's name");
             return PilotName{l.log_text(0, l.arguments(), "the pilot's name")};
         }},
        {"gliderid", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "the glider's registration");
             return GliderId{l.log_text(0, 1, "the glider's registration")};
         }},
        {"clock", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a time of day, hh:mm:ss");
             return SetClock{l.time_of_day(0)};
         }},
        {"set", [](const Line& l) -> Command {
             l.expect_arguments(2, 2, "a token and a value");
             return SetToken{l.unsigned_number(0, "the token"), l.any_number(1, "the value")};
         }},
        {"failure", [](const Line& l) -> Command {
             l.expect_arguments(2, 2, "a failure key and on or off");
             return Failure{l.unsigned_number(0, "the failure key"), l.on_off(1)};
         }},
        {"click", [](const Line& l) -> Command {
             if (l.arguments() >= 2 && !l.is_number(1)) {  // click GAUGE AREA [N]
                 l.expect_arguments(2, 3, "a gauge (in quotes when its name has spaces), an area's name (or x and y [face "
                                         "pixels]) and how many times");
                 return Click{l.name(0, "the gauge's name"), 0, 0,
                              l.arguments() == 3 ? l.integer(2, "the number of clicks", 1, 100000) : 1,
                              l.name(1, "the area's name")};
             }
             l.expect_arguments(3, 4, "a gauge, x and y [face pixels] (or an area's name) and how many times");
             return Click{l.name(0, "the gauge's name"), l.integer(1, "x", -10000, 10000), l.integer(2, "y", -10000, 10000),
                          l.arguments() == 4 ? l.integer(3, "the number of clicks", 1, 100000) : 1, ""};
         }},
        {"press", [](const Line& l) -> Command {
             if (l.arguments() >= 2 && !l.is_number(1)) {  // press GAUGE AREA
                 l.expect_arguments(2, 2, "a gauge (in quotes when its name has spaces) and an area's name, or x and y");
                 return Press{l.name(0, "the gauge's name"), 0, 0, l.name(1, "the area's name")};
             }
             l.expect_arguments(3, 3, "a gauge and x and y [face pixels], or a gauge and an area's name");
             return Press{l.name(0, "the gauge's name"), l.integer(1, "x", -10000, 10000), l.integer(2, "y", -10000, 10000), ""};
         }},
        {"drag", [](const Line& l) -> Command {
             l.expect_arguments(2, 2, "x and y [face pixels]");
             return Drag{l.integer(0, "x", -10000, 10000), l.integer(1, "y", -10000, 10000)};
         }},
        {"release", [](const Line& l) -> Command { l.expect_arguments(0, 0, "nothing"); return Release{}; }},
        {"reinstall", [](const Line& l) -> Command {
             l.expect_arguments(1, 1, "a gauge");
             return Reinstall{l.name(0, "the gauge's name")};
         }},
        {"snapshot", [](const Line& l) -> Command { return snapshot_command(l, true); }},
        {"picture", [](const Line& l) -> Command { return snapshot_command(l, false); }},
        {"run", [](const Line& l) -> Command {
             l.expect_arguments(1, 3, "a duration, and \"until MOMENT\" to stop early");
             return RunFor{l.time(0), l.phase_after(1, "until")};
         }},
        {"at", [](const Line& l) -> Command { l.expect_arguments(1, 1, "a simulated time"); return RunTo{l.time(0)}; }},
    };
    return table;
}

}  // namespace

std::optional<int64_t> parse_time_ms(std::string_view text) {
    double total_s = 0.0;
    int parts = 0;
    while (true) {
        const auto colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        double value = 0.0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 || !std::isfinite(value))
            return std::nullopt;
        if (parts > 0 && value >= 60.0) return std::nullopt;  // minutes and seconds after a colon stay below 60
        total_s = total_s * 60.0 + value;
        if (++parts > 3) return std::nullopt;
        if (colon == std::string_view::npos) break;
        if (value != std::floor(value)) return std::nullopt;  // only the last part has decimals
        text = text.substr(colon + 1);
    }
    // Compared before the conversion, so no time can overflow the milliseconds' range.
    if (!(total_s * MS_PER_SECOND <= double(LONGEST_TIME_MS))) return std::nullopt;
    return int64_t(std::llround(total_s * MS_PER_SECOND));
}

Scenario parse(std::string_view text, const std::filesystem::path& file) {
    Scenario scenario{file, {}};
    std::vector<Problem> problems;
    std::istringstream in{std::string(without_byte_order_mark(text))};
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        std::optional<Words> words = split_words(raw);
        if (!words) {
            problems.push_back(Problem{file, number, "a quote without its end: \"a gauge name with spaces\" is closed on its line"});
            continue;
        }
        if (words->empty()) continue;
        const Line line(file, number, std::move(*words));
        try {
            if (line.command() == "polartest") {
                for (Command& command : polar_test_commands(line)) scenario.steps.push_back({number, std::move(command)});
                continue;
            }
            const auto reader = readers().find(line.command());
            if (reader == readers().end()) line.fail("unknown command \"" + line.command() + "\"");
            scenario.steps.push_back({number, reader->second(line)});
        } catch (const ScenarioError& e) {
            problems.insert(problems.end(), e.problems.begin(), e.problems.end());
        }
    }
    if (!problems.empty()) {
        ScenarioError error(std::move(problems));
        error.readable = std::make_shared<const Scenario>(std::move(scenario));
        throw error;
    }
    return scenario;
}

Scenario read(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw ScenarioError(Problem{file, 0, "a folder, not a scenario file"});
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScenarioError(Problem{file, 0, "cannot be read"});
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file);
}

}  // namespace scenario
