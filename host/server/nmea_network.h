// The NMEA sentences of the live flight sent over the network, never holding up a frame:
//   udp:HOST:PORT   each second's sentences in one datagram to HOST:PORT
//   tcp:PORT        a server on PORT (every address) that glide computers connect to;
//                   each gets every second's sentences from when it connects
// A reader that is slow or gone loses sentences: a connection that cannot take a second's
// worth more than NMEA_BACKLOG_BYTES behind is closed.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/run/nmea_output.h"

constexpr std::size_t NMEA_BACKLOG_BYTES = 16384;

// Opens what the text names; throws HostError naming it (a text of neither form, a host
// that cannot be resolved, a port in use or not allowed).
std::unique_ptr<NmeaOutput> open_nmea_network(const std::string& where);

// What is wrong with the text's form, or empty: for the command line's check.
std::string nmea_network_form_problem(const std::string& where);

class NmeaUdp : public NmeaOutput {
public:
    NmeaUdp(const std::string& host, int port);
    ~NmeaUdp() override;
    NmeaUdp(const NmeaUdp&) = delete;
    NmeaUdp& operator=(const NmeaUdp&) = delete;
    void send(std::string_view sentences) override;

private:
    int socket_ = -1;
};

class NmeaTcpServer : public NmeaOutput {
public:
    // Listens on the port (0: one the system picks, see port()).
    explicit NmeaTcpServer(int port);
    ~NmeaTcpServer() override;
    NmeaTcpServer(const NmeaTcpServer&) = delete;
    NmeaTcpServer& operator=(const NmeaTcpServer&) = delete;
    // Takes the connections waiting, then sends to every reader what it can take now.
    void send(std::string_view sentences) override;
    int port() const { return port_; }
    std::size_t readers() const { return readers_.size(); }

private:
    struct Reader {
        int socket = -1;
        std::string pending;  // what it could not take yet
    };
    int listener_ = -1;
    int port_ = 0;
    std::vector<Reader> readers_;
};
