// The live flight's NMEA sentences over the network: a glide computer connected over TCP
// gets every second's sentences, one that stops reading is dropped without holding up
// the sender, a port in use and a form that is neither udp:HOST:PORT nor tcp:PORT are
// named before a frame; and the live session sends a second's sentences for each simulated
// second, none while paused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/core/base/host_error.h"
#include "host/scenario/scenario.h"
#include "host/server/live_session.h"
#include "host/server/nmea_network.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::chrono_literals;

// A TCP connection to the loopback's port; the socket, or -1.
int connect_to(int port, int receive_buffer_bytes = 0) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (receive_buffer_bytes > 0) setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receive_buffer_bytes, sizeof receive_buffer_bytes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

std::string receive_all(int s, size_t bytes) {
    std::string text;
    char buffer[4096];
    while (text.size() < bytes) {
        const ssize_t got = recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        text.append(buffer, size_t(got));
    }
    return text;
}

TEST(NmeaNetwork, AConnectedReaderGetsEverySecondAndAStalledOneIsDropped) {
    NmeaTcpServer server(0);
    const int reader = connect_to(server.port());
    ASSERT_GE(reader, 0);
    const std::string second = "$PGRMZ,1234,f,2*00\r\n$GPRMC,120000.00,A*00\r\n";
    for (int i = 0; i < 3; ++i) server.send(second);
    EXPECT_EQ(server.readers(), 1u);
    EXPECT_EQ(receive_all(reader, 3 * second.size()), second + second + second);

    // A reader that never reads: the sender goes on at once and drops it when it lags too
    // far, once the system's buffers (up to a few megabytes on the loopback) are full.
    const int stalled = connect_to(server.port(), 4096);
    ASSERT_GE(stalled, 0);
    server.send(second);  // takes the connection
    ASSERT_EQ(server.readers(), 2u);
    const std::string big(1000, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20000 && server.readers() == 2; ++i) {
        server.send(big);
        if (i % 10 == 0) {  // the first reader keeps up
            char drain[65536];
            while (recv(reader, drain, sizeof drain, MSG_DONTWAIT) > 0) {}
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(server.readers(), 1u) << "the stalled reader is dropped, the one that reads kept";
    close(stalled);
    close(reader);
    // A reader gone: the first send after it left brings back its reset, the next drops it.
    for (int i = 0; i < 5 && server.readers() > 0; ++i) {
        server.send(second);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(server.readers(), 0u);
}

TEST(NmeaNetwork, WhatCannotBeUsedIsNamedFirst) {
    NmeaTcpServer taken(0);
    try {
        open_nmea_network("tcp:" + std::to_string(taken.port()));
        ADD_FAILURE() << "a port in use was taken";
    } catch (const HostError& e) {
        EXPECT_EQ(std::string(e.what()), "--nmea tcp:" + std::to_string(taken.port()) + ": port " +
                                             std::to_string(taken.port()) + " is in use by another program");
    }
    struct Case {
        const char* where;
        const char* problem;
    } cases[] = {
        {"tcp:0", "tcp:PORT needs a port from 1 to 65535"},
        {"tcp:http", "tcp:PORT needs a port from 1 to 65535"},
        {"udp:4353", "udp:HOST:PORT needs a host and a port"},
        {"udp:localhost:70000", "udp:HOST:PORT needs a host and a port"},
        {"serial:/dev/ttyS0", "udp:HOST:PORT or tcp:PORT"},
    };
    for (const Case& c : cases) EXPECT_EQ(nmea_network_form_problem(c.where).rfind(c.problem, 0), 0u) << c.where;
    EXPECT_EQ(nmea_network_form_problem("udp:localhost:4353"), "");
    EXPECT_THROW(open_nmea_network("udp:no-such-host.invalid:4353"), HostError);
    // Nobody listens: datagrams are lost, the sender never waits.
    auto udp = open_nmea_network("udp:127.0.0.1:9");
    for (int i = 0; i < 100; ++i) udp->send("$PGRMZ,1234,f,2*00\r\n");
}

// Every second's sentences, kept.
struct Sentences : NmeaOutput {
    std::vector<std::string> seconds;
    void send(std::string_view sentences) override { seconds.emplace_back(sentences); }
};

TEST(NmeaNetwork, TheLiveSessionSendsASecondsSentencesForEachSimulatedSecondAndNoneWhilePaused) {
    TemporaryWorkdir work;
    Sentences sent;
    LiveSession session(scenario::read(std::filesystem::path(SCENARIOS_DIR) / "cross-country.txt"), GAUGE_MODULE_DIR,
                        [](LiveUpdate) {});
    session.set_nmea_output(&sent);
    LiveControls fast;
    fast.speed = 50.0;
    session.queue_controls(fast);
    const auto start = std::chrono::steady_clock::now();
    while (sent.seconds.size() < 5 && std::chrono::steady_clock::now() - start < 20s) {
        std::this_thread::sleep_for(5ms);
        session.advance();
    }
    ASSERT_GE(sent.seconds.size(), 5u);
    EXPECT_EQ(sent.seconds[0].rfind("$PGRMZ,", 0), 0u);
    EXPECT_NE(sent.seconds[0].find("$GPRMC,120001.00,A,"), std::string::npos) << sent.seconds[0];
    EXPECT_NE(sent.seconds[1].find("$GPRMC,120002.00,A,"), std::string::npos) << sent.seconds[1];
    LiveControls pause;
    pause.paused = true;
    session.queue_controls(pause);
    session.advance();
    const size_t before = sent.seconds.size();
    std::this_thread::sleep_for(200ms);
    session.advance();
    EXPECT_EQ(sent.seconds.size(), before);
}

}  // namespace
