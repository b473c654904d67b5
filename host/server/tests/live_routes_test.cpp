// The live view's server driven over the loopback: the page, pictures and state are
// served and pushed, bad requests get a 4xx answer and change nothing, the port is its
// own, slow clients are cut off, and snapshots and the event log stay bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "host/core/base/host_error.h"
#include "host/scenario/glider_choice.h"
#include "host/server/live_server.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Polls until the condition holds or the time is up; the tests stay quick when it holds.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = 5000ms) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

struct LiveServerTest : ::testing::Test {
    static constexpr ServerLimits LIMITS{1000ms, 1000, 2};

    TemporaryWorkdir workdir;
    LiveFeed feed;
    LiveSession session{std::filesystem::path(PANELS_DIR) / "trainer.cfg", GAUGE_MODULE_DIR, feed.sink()};
    // The snapshots' clock stands still but for the tests' steps, so that their interval
    // does not hang on how fast the machine answers.
    std::atomic<std::chrono::steady_clock::time_point> snapshot_now{std::chrono::steady_clock::now()};
    SnapshotFolder snapshots{workdir.path / "snapshots", {}, [this] { return snapshot_now.load(); }};
    LiveRoutes routes{session, feed, snapshots};
    LiveServer server{feed, LIMITS};
    std::thread serving;
    int port = 0;

    void SetUp() override {
        port = server.listen("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.run(routes); });
    }
    void TearDown() override {
        server.stop();
        if (serving.joinable()) serving.join();
    }
    httplib::Client client() { return httplib::Client("127.0.0.1", port); }
    json state() { return json::parse(client().Get("/state")->body); }
    void click_area(int index) {
        auto box = session.areas()[size_t(index)]["box"];
        session.queue_mouse({MouseAction::DOWN, {int(box[0]) + 2, int(box[1]) + 2}});
        session.queue_mouse({MouseAction::UP, {0, 0}});
    }
    // The click is delivered between frames; what it changed shows after the next frame.
    void click_and_run_a_frame(int index) {
        click_area(index);
        session.advance();
        std::this_thread::sleep_for(60ms);
        session.advance();
    }
};

TEST_F(LiveServerTest, ServesThePageStatePictureAndAreas) {
    auto c = client();
    auto page = c.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<canvas id=\"panel\""), std::string::npos);
    EXPECT_NE(page->body.find("name=\"viewport\""), std::string::npos);
    EXPECT_NE(page->body.find("id=\"wind\" value=\"0\" min=\"0\" max=\"200\""), std::string::npos)
        << "the page's wind goes as far as the server takes";
    auto picture = c.Get("/frame.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(picture->body.substr(0, 2), "\xFF\xD8");
    auto s = state();
    EXPECT_EQ(s["gauges"][0]["gauge"], "kx40_trim_display");
    EXPECT_EQ(s["panel"], "trainer.cfg");
    EXPECT_TRUE(s["gauges"][0]["tokens"].contains("0x30F")) << "the elevator trim the display's needle reads";
    EXPECT_TRUE(s["sound"]["vario_ms"].is_null()) << "the trainer panel has no variometer to follow";
    EXPECT_TRUE(s["sound"]["speed_command_bars"].is_null());
    EXPECT_EQ(c.Get("/map")->status, 404) << "a panel held still has no flight to map";
    EXPECT_NE(c.Get("/map.js")->body.find("export class MovingMap"), std::string::npos);
    EXPECT_TRUE(s["map"].is_null());
    EXPECT_TRUE(s["replay"].is_null());
    auto sound = c.Get("/sound.js");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->status, 200);
    EXPECT_EQ(sound->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_NE(sound->body.find("export class Synthesiser"), std::string::npos);
    auto areas = json::parse(c.Get("/areas")->body);
    ASSERT_EQ(areas.size(), 6u);
    EXPECT_EQ(areas[0]["gauge"], "kx40_trim_display");
    EXPECT_EQ(areas[0]["name"], "elevator_up") << "our gauges' areas by name, saying what they do";
    EXPECT_EQ(areas[0]["purpose"], "the right dial's upper half: elevator trim a step nose up, repeating");
    EXPECT_EQ(areas[0]["tooltip"], "Trim") << "the text the gauge declares for its areas";
}

TEST_F(LiveServerTest, BadRequestsAreRefusedAndChangeNothing) {
    auto c = client();
    auto before = state();
    struct Case {
        const char* label;
        const char* path;
        std::string body;
        int status;
    } cases[] = {
        {"not JSON", "/control", "speed=2", 400},
        {"a number as text", "/control", R"({"speed":"2"})", 400},
        {"speed out of range", "/control", R"({"speed":1e9})", 400},
        {"units not whole", "/control", R"({"units":1.5})", 400},
        {"a wind stronger than a scenario takes", "/control", R"({"wind_kmh":201})", 400},
        {"a failure key that is no key", "/control", R"({"failures":[-3]})", 400},
        {"unknown mouse action", "/mouse", R"({"action":"wiggle","x":1,"y":1})", 400},
        {"press outside the panel", "/mouse", R"({"action":"down","x":100000,"y":5})", 400},
        {"press without a point", "/mouse", R"({"action":"down"})", 400},
        {"a huge body", "/control", std::string(100000, ' '), 413},
        {"a glider not in the library", "/control", R"({"glider":"ASK-99"})", 400},
        {"a glider that is no name", "/control", R"({"glider":21})", 400},
        {"more ballast than the glider takes", "/control", R"({"glider":"LS-4","ballast_l":150})", 400},
        {"ballast for the built-in polar", "/control", R"({"glider":"","ballast_l":5})", 400},
        {"ballast without its glider", "/control", R"({"ballast_l":5})", 400},
        {"hands that are no switch", "/control", R"({"hands":1})", 400},
        {"a stick pushed past its stop", "/control", R"({"stick":{"bank":2}})", 400},
        {"a stick held half way", "/control", R"({"stick":{"airspeed":0.5}})", 400},
        {"a stick that is no object", "/control", R"({"stick":-1})", 400},
        {"unknown path", "/nowhere", "{}", 404},
        {"a page that takes no POST", "/state", "{}", 405},
    };
    for (const auto& r : cases) {
        auto response = client().Post(r.path, r.body, "application/json");
        ASSERT_TRUE(response) << r.label;
        EXPECT_EQ(response->status, r.status) << r.label;
    }
    EXPECT_EQ(c.Get("/../../etc/passwd")->status, 404);
    EXPECT_EQ(c.Get("/mouse")->status, 405) << "a page that takes only POST";
    EXPECT_EQ(c.Head("/state")->status, 200) << "HEAD where GET is taken";
    EXPECT_EQ(c.Get("/favicon.ico")->status, 204) << "no icon, and no 404 in the browser's console";
    session.advance();
    auto after = state();
    EXPECT_EQ(after["speed"], before["speed"]);
    EXPECT_EQ(after["tokens"], before["tokens"]);
    EXPECT_TRUE(after["recent_events"].empty());
}

// The page offers the library's gliders; one chosen is written as the flight computer's
// glider file where the gauges work, and the built-in polar chosen again writes its own.
TEST_F(LiveServerTest, TheGliderChosenOnThePageIsWrittenForTheFlightComputer) {
    set_glider_library(GLIDER_LIBRARY);
    const json gliders = json::parse(client().Get("/gliders")->body);
    ASSERT_GE(gliders.size(), 12u);
    EXPECT_EQ(gliders[1], json({{"name", "ASK-21"}, {"max_ballast_l", 0}}));
    EXPECT_EQ(gliders[3], json({{"name", "LS-4"}, {"max_ballast_l", 121}})) << "what the ballast field offers";
    const auto file_text = [] {
        std::ifstream in("GLIDER.QVD", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(client().Post("/control", R"({"glider":"ASK-21"})", "application/json")->status, 204);
    ASSERT_TRUE(eventually([&] { return session.advance(), file_text() == "-0.0033153\n0.02821099\n-0.1014332\n468\n17.95\n"; }));
    session.advance();
    EXPECT_EQ(state()["controls"]["glider"], "ASK-21");
    ASSERT_EQ(client().Post("/control", R"({"glider":"LS-4","ballast_l":100})", "application/json")->status, 204);
    ASSERT_TRUE(eventually([&] { return session.advance(), file_text().find("\n461\n10.5\n") != std::string::npos; }));
    session.advance();
    EXPECT_EQ(state()["controls"]["glider"], "LS-4") << "what a reloaded page shows";
    EXPECT_EQ(state()["controls"]["ballast_l"], 100);
    ASSERT_EQ(client().Post("/control", R"({"glider":""})", "application/json")->status, 204);
    EXPECT_TRUE(eventually([&] { return session.advance(), file_text() == "-0.0030313\n0.0264985\n-0.0914313\n410\n10.5\n"; }));
}

TEST_F(LiveServerTest, AClickReachesTheGaugeBetweenFrames) {
    auto c = client();
    auto box = session.areas()[0]["box"];
    json press = {{"action", "down"}, {"x", int(box[0]) + 2}, {"y", int(box[1]) + 2}};
    EXPECT_EQ(c.Post("/mouse", press.dump(), "application/json")->status, 204);
    EXPECT_EQ(c.Post("/mouse", R"({"action":"up"})", "application/json")->status, 204);
    session.advance();  // the simulation thread's turn: the queued click is delivered now
    EXPECT_EQ(state()["recent_events"].size(), 1u);
}

TEST_F(LiveServerTest, TheFeedPushesAChangeOnceAndNothingWhileNothingChanges) {
    std::mutex mutex;
    std::vector<std::shared_ptr<const LiveMessage>> received;
    feed.subscribe([&](std::shared_ptr<const LiveMessage> message) {
        std::lock_guard lock(mutex);
        received.push_back(std::move(message));
    });
    auto count = [&] {
        std::lock_guard lock(mutex);
        return received.size();
    };
    ASSERT_TRUE(eventually([&] { return count() >= 1; })) << "the picture at hand goes to a new page at once";
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(received.front()->has_image);
    }
    // Frames run but the trainer's panel stands still: nothing to send.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(20ms);
        session.advance();
    }
    std::this_thread::sleep_for(100ms);
    size_t still = count();
    EXPECT_LE(still, 2u) << "at most the first frame's picture after the one at hand";

    click_and_run_a_frame(0);  // the elevator trim steps: the needle moves
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return received.size() > still && received.back()->has_image;
    }));
    {
        std::lock_guard lock(mutex);
        size_t images = 0;
        for (const auto& message : received) images += message->has_image ? 1 : 0;
        EXPECT_EQ(images, feed.counts().pictures_drawn) << "every picture drawn once and sent once";
    }

    // A message is a length, the JSON header and the JPEG.
    std::lock_guard lock(mutex);
    const std::string& bytes = received.back()->bytes;
    uint32_t length = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8 | uint8_t(bytes[2]) << 16 | uint32_t(uint8_t(bytes[3])) << 24;
    json header = json::parse(bytes.substr(4, length));
    EXPECT_TRUE(header["image"].get<bool>());
    EXPECT_EQ(header["state"]["recent_events"].size(), 1u) << "the click's event";
    EXPECT_EQ(bytes.substr(4 + length, 2), "\xFF\xD8");
}

TEST_F(LiveServerTest, APageGetsPicturesOnTheWebSocket) {
    namespace beast = boost::beast;
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    beast::websocket::stream<boost::asio::ip::tcp::socket> ws(io);
    boost::asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
    ws.handshake("127.0.0.1", "/live");
    beast::flat_buffer buffer;
    ws.read(buffer);
    EXPECT_TRUE(ws.got_binary());
    std::string bytes = beast::buffers_to_string(buffer.data());
    ASSERT_GT(bytes.size(), 4u);
    uint32_t length = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8 | uint8_t(bytes[2]) << 16 | uint32_t(uint8_t(bytes[3])) << 24;
    json header = json::parse(bytes.substr(4, length));
    EXPECT_TRUE(header["image"].get<bool>());
    EXPECT_EQ(header["state"]["gauges"][0]["gauge"], "kx40_trim_display");
    EXPECT_EQ(bytes.substr(4 + length, 2), "\xFF\xD8");
    ws.close(beast::websocket::close_code::normal);
}

TEST_F(LiveServerTest, AnotherServerOnTheSamePortIsRefusedByName) {
    LiveServer second(feed);
    try {
        second.listen("127.0.0.1", port);
        FAIL() << "a second server listened on port " << port;
    } catch (const HostError& e) {
        EXPECT_NE(std::string(e.what()).find("port " + std::to_string(port)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    EXPECT_EQ(client().Get("/state")->status, 200) << "the first server answers on";
}

// A client that opens a connection and sends its request a byte at a time.
struct TricklingClient {
    int fd = -1;
    explicit TricklingClient(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~TricklingClient() {
        if (fd >= 0) ::close(fd);
    }
    // False once the server has closed the connection.
    bool send_byte(char byte) { return fd >= 0 && ::send(fd, &byte, 1, MSG_NOSIGNAL) == 1; }
    bool closed_by_server() {
        char byte;
        timeval wait{0, 200000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        return ::recv(fd, &byte, 1, 0) <= 0;
    }
};

TEST_F(LiveServerTest, SlowClientsAreCutOffAndKeepNoOneWaiting) {
    constexpr int SLOW_CLIENTS = 100;
    std::vector<std::unique_ptr<TricklingClient>> slow;
    for (int i = 0; i < SLOW_CLIENTS; ++i) slow.push_back(std::make_unique<TricklingClient>(port));
    const std::string request = "GET /state HTTP/1.1\r\nHost: x\r\n";
    for (auto& client : slow) client->send_byte(request[0]);

    // A byte every 300 ms from each, for a little longer than the deadline.
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        for (size_t i = 1; i < 6 && trickling; ++i) {
            std::this_thread::sleep_for(300ms);
            for (auto& client : slow) client->send_byte(request[i]);
        }
    });
    auto start = std::chrono::steady_clock::now();
    auto answer = client().Get("/state");
    double answered_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("a normal request answered in %.1f ms beside %d slow clients\n", answered_ms, SLOW_CLIENTS);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    trickle.join();

    int cut_off = 0;
    for (auto& client : slow) cut_off += client->closed_by_server() ? 1 : 0;
    EXPECT_EQ(cut_off, SLOW_CLIENTS) << "a request not whole within the deadline closes its connection";
}

TEST_F(LiveServerTest, SnapshotsOfOnePictureMakeOneFile) {
    auto c = client();
    std::set<std::string> paths;
    int refused = 0;
    for (int i = 0; i < 100; ++i) {
        auto response = c.Post("/snapshot", "", "application/json");
        ASSERT_TRUE(response);
        if (response->status == 429) ++refused;
        else paths.insert(json::parse(response->body)["path"].get<std::string>());
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(paths.size(), 1u) << "the panel stood still: one picture, one file";
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(workdir.path / "snapshots")) ++files;
    EXPECT_EQ(files, 1u);

    // A new picture, soon after: refused until the interval has passed.
    click_and_run_a_frame(0);
    const std::chrono::milliseconds interval = SnapshotBounds{}.min_interval;
    snapshot_now = snapshot_now.load() + interval - 1ms;
    EXPECT_EQ(c.Post("/snapshot", "", "application/json")->status, 429);
    snapshot_now = snapshot_now.load() + 1ms;
    auto later = c.Post("/snapshot", "", "application/json");
    EXPECT_EQ(later->status, 200);
    EXPECT_TRUE(json::parse(later->body)["new"].get<bool>());
}

TEST(SnapshotFolder, NeverWritesOverAFileAndStopsAtItsBound) {
    TemporaryWorkdir workdir;
    auto png = [](char fill) { return [fill] { return std::vector<uint8_t>(10, uint8_t(fill)); }; };
    SnapshotFolder first(workdir.path, {3, 0ms});
    auto a = first.save(1, png('a'));
    // A server started again numbers its pictures from 1 again, in the same second.
    SnapshotFolder second(workdir.path, {3, 0ms});
    auto b = second.save(1, png('b'));
    EXPECT_NE(a.path, b.path);
    EXPECT_EQ(std::filesystem::file_size(a.path), 10u);
    std::FILE* file = std::fopen(a.path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 'a') << "the first file kept";
    std::fclose(file);

    first.save(2, png('c'));
    first.save(3, png('d'));
    // A request that waited while newer pictures were saved gets its picture's file.
    auto again = first.save(1, png('x'));
    EXPECT_EQ(again.path, a.path);
    EXPECT_FALSE(again.new_file);
    EXPECT_THROW(first.save(4, png('e')), SnapshotRefused);
}

TEST_F(LiveServerTest, TheEventLogKeepsTheLatestEvents) {
    for (int i = 0; i < 60; ++i) click_area(i % 2);
    session.advance();
    auto events = state()["recent_events"];
    EXPECT_EQ(events.size(), LiveSession::RECENT_EVENTS);
    EXPECT_TRUE(session.panel().events().sent().empty()) << "the panel's own list is emptied into the log";
    EXPECT_EQ(events.back()["gauge"], "kx40_trim_display");
}

}  // namespace
