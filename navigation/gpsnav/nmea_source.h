// Where gpsnav reads its NMEA sentences: a file, a UDP port it listens on, a TCP server
// it connects to, or a serial device (a COM port on Windows). Each opens with a message
// a simmer can act on when it cannot (a port in use, a device missing, no server there).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct SourceChoice {
    enum class Kind { File, Udp, Tcp, Serial } kind = Kind::File;
    std::string file;    // Kind::File
    int udp_port = 0;    // Kind::Udp
    std::string tcp_host;  // Kind::Tcp
    int tcp_port = 0;
    std::string device;  // Kind::Serial: /dev/ttyUSB0, COM3
    int baud = 4800;
};

// The port NMEA over the network is sent to when nothing else is said.
constexpr int DEFAULT_NMEA_PORT = 10110;

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class NmeaSource {
public:
    virtual ~NmeaSource() = default;
    // The bytes that came within wait_ms (empty when none did), or nothing once the
    // source has ended (a file read to its end). A TCP connection that closes is opened
    // again; a status() says so meanwhile.
    virtual std::optional<std::string> read(int wait_ms) = 0;
    // What the source is, for the status line: "UDP port 10110", "/dev/ttyUSB0 at 4800 baud".
    virtual std::string name() const = 0;
    // Anything the simmer should know now ("connecting to 127.0.0.1:4353..."), or empty.
    virtual std::string status() const { return ""; }
};

// Opens the source, or throws SourceError saying what is wrong.
std::unique_ptr<NmeaSource> open_nmea_source(const SourceChoice& choice);

// "host:port" for --tcp, or what is wrong; the port must be 1..65535.
std::optional<std::string> read_host_and_port(const std::string& text, std::string& host, int& port);
