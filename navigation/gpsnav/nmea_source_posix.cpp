// The sources on Linux: a file, a UDP socket, a TCP connection, a serial device, each a
// descriptor waited on with poll.
#include "navigation/gpsnav/nmea_source.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <map>

namespace {

// Opens and reads the four NMEA sources on POSIX systems, each holding its descriptor in a
// Descriptor so it closes when the source is destroyed. open_nmea_source picks the class from
// SourceChoice::Kind, and each constructor either ends with an open descriptor or throws
// SourceError naming the likely cause. Reads wait at most wait_ms and return the bytes received,
// an empty string when nothing came, or nullopt, which only the file source returns; the TCP and
// serial sources turn read_ready's nullopt into empty. TCP reconnects by itself and reports
// through status() while it is down.
constexpr std::size_t CHUNK_BYTES = 4096;
// TcpSource tries to reconnect only once this much time has passed since its last try.
constexpr int RECONNECT_EVERY_MS = 2000;

// Reads errno, so it must run before any other call can change it.
std::string why() { return std::strerror(errno); }

// Uses the steady clock, so a change to the wall clock cannot stall or hurry the reconnect
// interval.
int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Waits up to wait_ms for the descriptor to have bytes, then reads what it has: the
// bytes, empty for none yet, nothing at its end.
std::optional<std::string> read_ready(int fd, int wait_ms) {
    pollfd wanted{fd, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, wait_ms);
    if (ready <= 0) return std::string();  // none, or a signal: the caller looks again
    char bytes[CHUNK_BYTES];
    const ssize_t count = ::read(fd, bytes, sizeof bytes);
    if (count > 0) return std::string(bytes, static_cast<std::size_t>(count));
    // EAGAIN can come from the non-blocking serial descriptor and EINTR from a signal, and both
    // mean look again; 0 bytes (the end) or any other error gives nullopt.
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return std::string();
    return std::nullopt;
}

// Owns one descriptor, with -1 meaning none; copying is deleted so no descriptor is closed twice,
// and reset closes the old one before taking the new.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    // Hands the descriptor over without closing it, which is how connect_now keeps a socket that
    // connected.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

class FileSource : public NmeaSource {
public:
    explicit FileSource(const std::string& path) : path_(path) {
        // O_CLOEXEC keeps the descriptor from passing into programs this process starts.
        fd_.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd_.get() < 0) throw SourceError("cannot read the NMEA file " + path + ": " + why());
    }
    // As fast as the file reads: a replay for checks, not a clock.
    std::optional<std::string> read(int) override {
        char bytes[CHUNK_BYTES];
        const ssize_t count = ::read(fd_.get(), bytes, sizeof bytes);
        // Zero bytes at the end, or a read error, ends the source for good.
        if (count <= 0) return std::nullopt;
        return std::string(bytes, static_cast<std::size_t>(count));
    }
    std::string name() const override { return "file " + path_; }

private:
    std::string path_;
    Descriptor fd_;
};

class UdpSource : public NmeaSource {
public:
    explicit UdpSource(int port) : port_(port) {
        fd_.reset(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        if (fd_.get() < 0) throw SourceError("cannot open a UDP socket: " + why());
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // INADDR_ANY accepts datagrams that arrive on any local interface.
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // errno is tested at once, before anything else can change it; EACCES comes for ports
            // below 1024 without privilege.
            if (errno == EADDRINUSE)
                throw SourceError("UDP port " + std::to_string(port) +
                                  " is in use by another program (another gpsnav?): close it or choose another --udp port");
            if (errno == EACCES) throw SourceError("UDP port " + std::to_string(port) + " needs root: choose a port above 1023");
            throw SourceError("cannot listen on UDP port " + std::to_string(port) + ": " + why());
        }
    }
    std::optional<std::string> read(int wait_ms) override {
        pollfd wanted{fd_.get(), POLLIN, 0};
        if (::poll(&wanted, 1, wait_ms) <= 0) return std::string();
        // 65536 bytes holds any UDP datagram whole, and each recv returns at most one datagram.
        char bytes[65536];
        const ssize_t count = ::recv(fd_.get(), bytes, sizeof bytes, 0);
        // A failed receive is reported as nothing yet, so the UDP source never ends.
        if (count <= 0) return std::string();
        return std::string(bytes, static_cast<std::size_t>(count));
    }
    std::string name() const override { return "UDP port " + std::to_string(port_); }

private:
    int port_;
    Descriptor fd_;
};

class TcpSource : public NmeaSource {
public:
    TcpSource(std::string host, int port) : host_(std::move(host)), port_(port) {
        // The first connection must work: a wrong host or port is told at once.
        if (!connect_now()) throw SourceError(status_);
    }
    // While disconnected, a connect is tried only once RECONNECT_EVERY_MS has passed since the
    // last try; a drop at 10000 ms after a try at 1000 ms retries at once, because 9000 is at
    // least 2000.
    std::optional<std::string> read(int wait_ms) override {
        if (fd_.get() < 0) {
            if (now_ms() - last_try_ms_ >= RECONNECT_EVERY_MS) connect_now();
            // Still down: poll with no descriptors only sleeps wait_ms, so the caller's loop does
            // not spin.
            if (fd_.get() < 0) {
                ::poll(nullptr, 0, wait_ms);
                return std::string();
            }
        }
        std::optional<std::string> bytes = read_ready(fd_.get(), wait_ms);
        if (bytes) return bytes;
        // End of stream or a read error drops the connection; returning empty rather than nullopt
        // keeps the source alive for the next reconnect.
        fd_.reset();
        status_ = "the server at " + where() + " closed the connection; connecting again";
        return std::string();
    }
    std::string name() const override { return "TCP server " + where(); }
    // status_ keeps its last text after a connect succeeds, but it is shown only while down.
    std::string status() const override { return fd_.get() < 0 ? status_ : ""; }

private:
    std::string where() const { return host_ + ":" + std::to_string(port_); }
    // Records the time of the try first, so a failed try also waits the full interval; on failure
    // status_ holds the reason, which the constructor throws.
    bool connect_now() {
        last_try_ms_ = now_ms();
        addrinfo hints{};
        // AF_UNSPEC lets getaddrinfo return both IPv4 and IPv6 addresses, and each is tried in
        // order.
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (const int error = ::getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found); error != 0) {
            status_ = "cannot find the host " + host_ + ": " + ::gai_strerror(error);
            return false;
        }
        int last_errno = 0;
        for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
            // Each candidate socket is held in a local Descriptor, so one that fails to connect is
            // closed at the end of its iteration.
            Descriptor fd(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
            if (fd.get() < 0) continue;
            if (::connect(fd.get(), a->ai_addr, a->ai_addrlen) == 0) {
                fd_.reset(fd.release());
                ::freeaddrinfo(found);
                return true;
            }
            last_errno = errno;
        }
        ::freeaddrinfo(found);
        // Only the errno of the last failed connect picks the message; a refusal gets the hint
        // about the simulator's server.
        status_ = last_errno == ECONNREFUSED
                      ? "nothing listens at " + where() + " (is the simulator's NMEA server on, and the port right?)"
                      : "cannot connect to " + where() + ": " + std::strerror(last_errno);
        return false;
    }

    std::string host_;
    int port_;
    Descriptor fd_;
    std::string status_;
    int64_t last_try_ms_ = 0;
};

// Maps a baud number to its termios constant, so 9600 gives B9600; any rate not listed, such as
// 4000, throws with the list of allowed speeds.
speed_t baud_constant(int baud) {
    static const std::map<int, speed_t> speeds{{1200, B1200},   {2400, B2400},   {4800, B4800},    {9600, B9600},
                                               {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
    const auto found = speeds.find(baud);
    if (found == speeds.end())
        throw SourceError(std::to_string(baud) + " baud is no serial speed: 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200");
    return found->second;
}

class SerialSource : public NmeaSource {
public:
    SerialSource(const std::string& device, int baud) : device_(device), baud_(baud) {
        // The baud is checked first, so a bad --baud fails before the device is touched.
        const speed_t speed = baud_constant(baud);
        // O_NOCTTY stops the device from becoming the controlling terminal; O_NONBLOCK keeps open
        // from waiting on modem lines and makes an empty read return EAGAIN.
        fd_.reset(::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (fd_.get() < 0) {
            if (errno == ENOENT)
                throw SourceError("no serial device " + device + " (is the cable in? the simulator's ports are listed by ls /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*)");
            if (errno == EACCES) throw SourceError("no leave to read " + device + ": add yourself to its group (often dialout)");
            if (errno == EBUSY) throw SourceError(device + " is in use by another program");
            throw SourceError("cannot open " + device + ": " + why());
        }
        // An exclusive, non-blocking flock makes a second process on the same device fail here;
        // other flock failures are passed over.
        if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            throw SourceError(device + " is in use by another program (another gpsnav?)");
        termios settings{};
        // tcgetattr fails on anything that is not a terminal, such as /dev/null.
        if (::tcgetattr(fd_.get(), &settings) != 0) throw SourceError(device + " is not a serial device: " + why());
        ::cfmakeraw(&settings);
        // Raw mode with no echo or line editing; CLOCAL ignores the modem control lines and CREAD
        // turns the receiver on.
        settings.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&settings, speed);
        ::cfsetospeed(&settings, speed);
        if (::tcsetattr(fd_.get(), TCSANOW, &settings) != 0) throw SourceError("cannot set " + device + " to " + std::to_string(baud) + " baud: " + why());
    }
    std::optional<std::string> read(int wait_ms) override {
        std::optional<std::string> bytes = read_ready(fd_.get(), wait_ms);
        // nullopt is never passed on, so the serial source never ends.
        if (!bytes) {
            // The far end of a pseudo-terminal hung up, or the adapter was pulled: wait for it.
            ::poll(nullptr, 0, wait_ms);
            return std::string();
        }
        return bytes;
    }
    std::string name() const override { return device_ + " at " + std::to_string(baud_) + " baud"; }

private:
    std::string device_;
    int baud_;
    Descriptor fd_;
};

}  // namespace

// Chooses the class by kind; the throw after the switch is reached only for a value outside the
// four kinds.
std::unique_ptr<NmeaSource> open_nmea_source(const SourceChoice& choice) {
    switch (choice.kind) {
        case SourceChoice::Kind::File: return std::make_unique<FileSource>(choice.file);
        case SourceChoice::Kind::Udp: return std::make_unique<UdpSource>(choice.udp_port);
        case SourceChoice::Kind::Tcp: return std::make_unique<TcpSource>(choice.tcp_host, choice.tcp_port);
        case SourceChoice::Kind::Serial: return std::make_unique<SerialSource>(choice.device, choice.baud);
    }
    throw SourceError("no source");
}
