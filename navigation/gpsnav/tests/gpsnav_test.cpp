// gpsnav as the simmer runs it: NMEA from a file, a UDP port and a serial device (a
// pseudo-terminal), with the bad input a link brings; its refusals; its status line.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <stdlib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/flightdata/geodesic.h"
#include "host/flightdata/nmea_writer.h"
#include "host/sim/glider_library.h"
#include "host/sim/polar_report.h"
#include "navigation/gpsnav/nmea_source.h"
#include "navigation/gpsnav/status_line.h"

namespace fs = std::filesystem;
using flightdata::GeoPosition;

namespace {

// Runs the built gpsnav program as a child process and checks what it leaves behind: GPSNAV.QVD, a
// --record CSV, GLIDER.QVD, its exit code and its output. Fixes are made as NMEA text by
// nmea_sentences, from positions measured north of START along the geodesic. run_gpsnav is for
// runs that end by themselves; RunningGpsnav keeps gpsnav running while file_comes_to feeds it
// until the file changes, then stops it with SIGINT. Each test works in a Folder that is removed
// when the test ends.
const GeoPosition START{.latitude_deg = 52.0, .longitude_deg = 6.0};

// Gives the position due north (bearing 0) at the given distance in metres, on the ellipsoid.
GeoPosition north_of(GeoPosition from, double metres) { return flightdata::geodesic_direct(from, 0.0, metres).position; }

// Gives one fix as the text nmea_sentences makes for it. time_s counts seconds of the UTC day, so
// 43200 is 12:00:00, and valid false marks the fix void with invalid quality.
std::string sentences_at(GeoPosition position, int32_t time_s, bool valid = true) {
    flightdata::NmeaFix fix;
    fix.date = flightdata::UtcDate{2026, 6, 21};
    fix.utc_time_ms = time_s * 1000;
    fix.valid = valid;
    fix.position = position;
    fix.ground_speed_kmh = 90.0;
    fix.track_deg = 0.0;
    fix.gnss_altitude_m = 900.0;
    fix.fix_quality = valid ? flightdata::NMEA_QUALITY_GPS : flightdata::NMEA_QUALITY_INVALID;
    fix.satellites = 8;
    return flightdata::nmea_sentences(fix);
}

// A file that does not exist yet reads as empty, which file_comes_to relies on before gpsnav has
// written anything.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Folder {
    // The folder is named by process id, so two test processes do not share one; anything left
    // from an earlier run is removed first.
    Folder() : path(fs::temp_directory_path() / ("gpsnav-test-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

struct Outcome {
    int exit_code;
    std::string output;
};

Outcome run_gpsnav(const std::string& arguments) {
    // 2>&1 puts the error messages into the captured output, where the refusal tests look for
    // them.
    const std::string command = std::string(GPSNAV_PROGRAM) + " " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A program ended by a signal has no exit code and reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A flight north toward a goal 30 km from START at 150 m, one fix a second, with what a
// bad link brings between the good fixes.
std::string flight_with_faults() {
    std::string nmea = "\x01\xff garbage before anything\r\n";
    nmea += sentences_at(START, 43200);
    nmea += "$GPRMC,120001.00,A,5200.0";  // cut off by the next sentence
    std::string bad = sentences_at(north_of(START, 25), 43201);
    // Switches the first checksum's first digit between 0 and 1 so it no longer matches, and
    // leaves the rest of the sentence as it was.
    bad[bad.find('*') + 1] = bad[bad.find('*') + 1] == '0' ? '1' : '0';  // a checksum wrong
    nmea += bad;
    nmea += sentences_at(north_of(START, 50), 43202);
    nmea += sentences_at(north_of(START, 50), 43203, false);                         // void
    nmea += sentences_at(north_of(START, 100000), 43204);                            // 100 km in 2 s
    nmea += sentences_at(north_of(START, 100), 43205);
    return nmea;
}

TEST(Gpsnav, FileReplayWritesEachFixAndEndsInvalid) {
    Folder folder;
    std::ofstream(folder.path / "flight.nmea", std::ios::binary) << flight_with_faults();
    std::ofstream(folder.path / "GPSNAV.QVD") << "1\n999\n1.00\n0\n0\n0\n";  // a run before left it valid
    const Outcome outcome = run_gpsnav("--file " + (folder.path / "flight.nmea").string() + " --goal 52.269,6.0,150 --folder " +
                                       folder.path.string() + " --record " + (folder.path / "record.csv").string());
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    // The replay ends by writing all six lines as zero, replacing the valid file left before.
    EXPECT_EQ(read_text(folder.path / "GPSNAV.QVD"), "0\n0\n0\n0\n0\n0\n");
    // Each good fix written for its RMC and again for its GGA (with the whole fix); the
    // GGA whose RMC was bad alone; nothing for the cut, the void and the jump.
    const std::vector<std::string> record = lines_of(read_text(folder.path / "record.csv"));
    std::vector<std::string> times;
    // The first field of each record line is the fix time, or - for a line without a fix.
    for (const std::string& line : record) times.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(times, (std::vector<std::string>{"-", "120000.000", "120000.000", "120001.000", "120002.000", "120002.000",
                                               "120005.000", "120005.000", "-"}));
    ASSERT_EQ(record.size(), 9u);
    EXPECT_EQ(record.front(), "-,0,0,0,0,0,0");
    EXPECT_EQ(record.back(), "-,0,0,0,0,0,0");
    // The RMC record and the GGA record of the first fix are identical.
    EXPECT_EQ(record[2], record[1]);
    const std::string last_fix = record[7];
    // Offset 11 skips the time "120005.000" and its comma; the next fields are 1 and the goal
    // elevation 150.
    EXPECT_EQ(last_fix.substr(11, 6), "1,150,");
    // 29.9 km still to fly from 100 m north of the start: START to the goal on the ellipsoid.
    const double to_goal_km = flightdata::geodesic_inverse(north_of(START, 100), {52.269, 6.0}).distance_m / 1000.0;
    char expected[32];
    // The distance is formatted to two decimals between commas, as the record holds it, so the
    // match is against a whole field.
    std::snprintf(expected, sizeof expected, ",%.2f,", to_goal_km);
    EXPECT_NE(last_fix.find(expected), std::string::npos) << last_fix << " " << expected;
    // The final status names every kind of fault counted.
    EXPECT_NE(outcome.output.find("2 bad, 2 void, 2 jumps"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("GPSNAV.QVD invalid"), std::string::npos) << outcome.output;
}

TEST(Gpsnav, RefusalsSayWhatIsWrong) {
    Folder folder;
    std::ofstream(folder.path / "club.cup") << "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n"
                                               "\"Lesce\",LES,SI,4621.500N,01410.400E,504.0m,5,,,,\n"
                                               "\"Lesach\",LEA,AT,4652.000N,01234.000E,1000m,1,,,,\n"
                                               "-----Related Tasks-----\n"
                                               "\"Out\",\"Lesce\",\"Lesce\",\"Bled\",\"Lesce\",\"Lesce\"\n";
    std::ofstream(folder.path / "good.cup") << "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n"
                                               "\"Lesce\",LES,SI,4621.500N,01410.400E,504.0m,5,,,,\n"
                                               "\"Lesach\",LEA,AT,4652.000N,01234.000E,1000m,1,,,,\n";
    const std::string cup = (folder.path / "club.cup").string(), good = (folder.path / "good.cup").string();
    // A UDP port held by someone else.
    const int held = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string held_port = std::to_string(ntohs(address.sin_port));
    // A TCP port nobody listens on: one bound and not listening.
    const int quiet = ::socket(AF_INET, SOCK_STREAM, 0);
    // address still holds the UDP port, so the port is cleared to get a fresh one, this time on
    // loopback.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(quiet, reinterpret_cast<sockaddr*>(&address), sizeof address);
    length = sizeof address;
    ::getsockname(quiet, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string quiet_port = std::to_string(ntohs(address.sin_port));

    // /dev/null is a file with nothing in it, so cases that use it can fail only on their other
    // arguments.
    const std::string file = " --file /dev/null";
    struct Case {
        std::string arguments, message;
    };
    const std::vector<Case> cases{
        {"--goal 52,6,150", "say where the NMEA comes from"},
        {file, "say where to fly: --goal LAT,LON,ELEVATION, or --cup FILE with --waypoint NAME or --task NAME"},
        {file + " --cup " + good + " --waypoint Lesec", good + " holds no waypoint \"Lesec\"; nearest: \"Lesce\", \"Lesach\""},
        {file + " --cup " + good + " --task Out", good + " holds no task \"Out\" (it holds none)"},
        {file + " --cup " + cup + " --waypoint Lesce", cup + ":5: "},  // the task names a waypoint the file lacks
        {file + " --waypoint Lesce", "--waypoint needs the .cup file that holds it"},
        {file + " --goal 52,6", "--goal: a goal is LAT,LON,ELEVATION"},
        {file + " --goal 52,6,150 --folder /nonexistent-simulator", "no folder /nonexistent-simulator"},
        {"--serial /dev/nonexistent-gps --goal 52,6,150", "no serial device /dev/nonexistent-gps"},
        {"--serial /dev/null --goal 52,6,150", "/dev/null is not a serial device"},
        {"--udp " + held_port + " --goal 52,6,150", "UDP port " + held_port + " is in use by another program"},
        {"--tcp 127.0.0.1:" + quiet_port + " --goal 52,6,150", "nothing listens at 127.0.0.1:" + quiet_port},
        {"--tcp 127.0.0.1:99999 --goal 52,6,150", "the TCP port \"99999\" is not a port number"},
        {"--polar LS-4 --ballast 500 --gliders " GLIDER_LIBRARY, "LS-4 takes at most 121 l of water ballast, not 500"},
        {"--polar LS-44 --gliders " GLIDER_LIBRARY, "no polar file and no glider \"LS-44\" in " GLIDER_LIBRARY "; nearest: \"LS-4\""},
        {"--polar LS-4 --gliders /nonexistent/gliders.csv", "/nonexistent/gliders.csv"},
    };
    // Each case gets the shared folder unless it names its own, and -q is added to every run; each
    // must exit non-zero with the expected text somewhere in its output.
    for (const Case& c : cases) {
        const bool own_folder = c.arguments.find("--folder") != std::string::npos;
        const Outcome outcome = run_gpsnav(c.arguments + (own_folder ? "" : " --folder " + folder.path.string()) + " -q");
        EXPECT_NE(outcome.exit_code, 0) << c.arguments;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
    ::close(held);
    ::close(quiet);
    EXPECT_FALSE(fs::exists(folder.path / "GPSNAV.QVD"));  // nothing written by a refusal
}

// A gpsnav running in the background until it is stopped with Ctrl-C.
class RunningGpsnav {
public:
    explicit RunningGpsnav(const std::vector<std::string>& arguments) {
        // The child replaces itself with gpsnav; _exit(127) ends it if execv fails, without
        // running the exit handlers it copied from the test process.
        pid_ = ::fork();
        if (pid_ == 0) {
            // execv takes non-const char*; the strings stay in the caller's vector, which is still
            // alive when execv runs.
            std::vector<char*> argv{const_cast<char*>(GPSNAV_PROGRAM)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(GPSNAV_PROGRAM, argv.data());
            ::_exit(127);
        }
    }
    // The exit code after SIGINT.
    int interrupt() {
        ::kill(pid_, SIGINT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // A run killed by the signal itself reports -1, so an exit code of 0 means gpsnav handled
        // SIGINT and exited.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_;
};

// Waits (up to a minute: a loaded machine) for the file to hold text starting with `start`.
bool file_comes_to(const fs::path& path, const std::string& start, const std::function<void()>& send) {
    // 600 tries 100 ms apart make the minute; send runs before each look, because datagrams sent
    // before gpsnav has bound its port are lost.
    for (int i = 0; i < 600; ++i) {
        send();
        if (read_text(path).starts_with(start)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The valid file's first three lines for a glider at `place`, the goal 52.269,6.0,150.
std::string valid_start(GeoPosition place) {
    char text[64];
    // The valid flag 1, the goal elevation 150 and the distance to the goal in km to two decimals,
    // which must match what gpsnav writes.
    std::snprintf(text, sizeof text, "1\n150\n%.2f\n", flightdata::geodesic_inverse(place, {52.269, 6.0}).distance_m / 1000.0);
    return text;
}

TEST(Gpsnav, UdpAndSerialFeedTheFileUntilCtrlC) {
    Folder folder;
    const fs::path file = folder.path / "GPSNAV.QVD";
    int32_t time_s = 43200;
    {   // UDP: a free port, found by binding one and letting it go.
        // Binding port 0 on loopback and then closing the socket finds a free port; address keeps
        // that port for the sendto below.
        const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        RunningGpsnav gpsnav({"--udp", std::to_string(ntohs(address.sin_port)), "--goal", "52.269,6.0,150", "--folder",
                              folder.path.string(), "-q"});
        const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
        // Each send is a new fix one second later, so no two fixes carry the same time.
        auto send = [&] {
            const std::string datagram = sentences_at(START, time_s++);
            ::sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
        };
        EXPECT_TRUE(file_comes_to(file, valid_start(START), send)) << read_text(file);
        ::close(sender);
        EXPECT_EQ(gpsnav.interrupt(), 0);
        // After SIGINT the file is left in its six-zero invalid form.
        EXPECT_EQ(read_text(file), "0\n0\n0\n0\n0\n0\n");
    }
    {   // A serial device: the far side of a pseudo-terminal.
        // The test writes to the master end; grantpt and unlockpt must come before ptsname names
        // the slave that gpsnav opens as its serial device.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ::grantpt(master);
        ::unlockpt(master);
        RunningGpsnav gpsnav({"--serial", ::ptsname(master), "--baud", "9600", "--goal", "52.269,6.0,150", "--folder",
                              folder.path.string(), "-q"});
        auto send = [&] {
            // 10 km north, so the start of file expected here differs from the one in the UDP
            // part.
            const std::string sentences = sentences_at(north_of(START, 10000), time_s++);
            EXPECT_GT(::write(master, sentences.data(), sentences.size()), 0);
        };
        EXPECT_TRUE(file_comes_to(file, valid_start(north_of(START, 10000)), send)) << read_text(file);
        EXPECT_EQ(gpsnav.interrupt(), 0);
        EXPECT_EQ(read_text(file), "0\n0\n0\n0\n0\n0\n");
        ::close(master);
    }
}

TEST(Gpsnav, WritesTheGliderFileAsPanelPolarDoes) {
    Folder folder;
    // No NMEA source is given, so gpsnav writes GLIDER.QVD and exits.
    const Outcome outcome = run_gpsnav("--polar LS-4 --ballast 100 --gliders " GLIDER_LIBRARY " --folder " + folder.path.string());
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    const auto library = read_glider_library(GLIDER_LIBRARY);
    const LibraryGlider* glider = find_library_glider(library, "LS-4");
    ASSERT_NE(glider, nullptr);
    EXPECT_EQ(read_text(folder.path / "GLIDER.QVD"),
              polar_report(glider->name, glider->polar, glider->polar.reference_mass_kg + 100).file_text);
    EXPECT_FALSE(fs::exists(folder.path / "GPSNAV.QVD"));  // no NMEA source: the glider file alone
}

TEST(GpsnavStatusLine, SaysTheFixTheTaskAndTheCounts) {
    GpsnavStatus status;
    status.points = 4;
    status.next_point = "Deelen";
    status.counts.sentences_read = 1234;
    status.counts.sentences_bad = 3;
    // With no position, only the counts and the file state appear, and the task part is left out.
    EXPECT_EQ(status_line(status), "no fix yet | NMEA 1234 read, 3 bad, 0 void, 0 jumps | GPSNAV.QVD invalid");
    status.position = GeoPosition{.latitude_deg = -33.5, .longitude_deg = -70.25};
    status.ground_speed_kmh = 93.4;
    status.reached = 1;
    status.distance_km = 45.62;
    status.file_valid = true;
    // 93.4 rounds to 93, 45.62 to 45.6, and reached 1 of 4 prints as 2/4.
    EXPECT_EQ(status_line(status),
              "fix 33.50000S 70.25000W 93 km/h | next Deelen (2/4) 45.6 km to fly | NMEA 1234 read, 3 bad, 0 void, 0 jumps | "
              "GPSNAV.QVD valid");
    status.reached = 4;
    status.file_valid = false;
    status.fix_age_ms = 7200;
    status.source_status = "nothing listens at 127.0.0.1:4353";
    // reached equal to points switches to "reached"; 7200 ms shows as 7 s because the file is
    // invalid, and the source's status comes last.
    EXPECT_EQ(status_line(status), "fix 33.50000S 70.25000W 93 km/h (7 s old) | Deelen reached, 45.6 km away | NMEA 1234 read, "
                                   "3 bad, 0 void, 0 jumps | GPSNAV.QVD invalid | nothing listens at 127.0.0.1:4353");
}

}  // namespace
