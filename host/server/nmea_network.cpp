// Non-blocking POSIX sockets for the NMEA sentences: a UDP peer, a TCP server.
#include "nmea_network.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/core/base/host_error.h"

namespace {

// "PORT" as a whole number from 1 to 65535 (0 too, for the TCP server's tests), or -1.
int port_number(std::string_view text, int least) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < least || port > 65535) return -1;
    return port;
}

void make_non_blocking(int socket) { fcntl(socket, F_SETFL, fcntl(socket, F_GETFL, 0) | O_NONBLOCK); }

std::string system_error() { return std::strerror(errno); }

// Sends what the reader can take now; false when it is gone.
bool send_pending(int socket, std::string& pending) {
    while (!pending.empty()) {
        const ssize_t sent = ::send(socket, pending.data(), pending.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        pending.erase(0, size_t(sent));
    }
    return true;
}

}  // namespace

std::string nmea_network_form_problem(const std::string& where) {
    const std::string_view text(where);
    if (text.rfind("tcp:", 0) == 0) {
        if (port_number(text.substr(4), 1) < 0) return "tcp:PORT needs a port from 1 to 65535, not \"" + where + "\"";
        return {};
    }
    if (text.rfind("udp:", 0) == 0) {
        const size_t colon = text.rfind(':');
        if (colon <= 4 || port_number(text.substr(colon + 1), 1) < 0)
            return "udp:HOST:PORT needs a host and a port from 1 to 65535, not \"" + where + "\"";
        return {};
    }
    return "udp:HOST:PORT or tcp:PORT, not \"" + where + "\"";
}

std::unique_ptr<NmeaOutput> open_nmea_network(const std::string& where) {
    if (const std::string problem = nmea_network_form_problem(where); !problem.empty())
        throw HostError("--nmea: " + problem);
    const std::string_view text(where);
    if (text.rfind("tcp:", 0) == 0) return std::make_unique<NmeaTcpServer>(port_number(text.substr(4), 1));
    const size_t colon = text.rfind(':');
    return std::make_unique<NmeaUdp>(std::string(text.substr(4, colon - 4)), port_number(text.substr(colon + 1), 1));
}

NmeaUdp::NmeaUdp(const std::string& host, int port) {
    const std::string where = "udp:" + host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); error != 0)
        throw HostError("--nmea " + where + ": cannot find host " + host + ": " + gai_strerror(error));
    std::string why = "no address";
    for (addrinfo* address = found; address != nullptr && socket_ < 0; address = address->ai_next) {
        const int candidate = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (candidate < 0) {
            why = system_error();
            continue;
        }
        // Connected, so that an address nothing can be sent to fails here, before the first frame.
        if (connect(candidate, address->ai_addr, address->ai_addrlen) != 0) {
            why = system_error();
            close(candidate);
            continue;
        }
        socket_ = candidate;
    }
    freeaddrinfo(found);
    if (socket_ < 0) throw HostError("--nmea " + where + ": cannot send there: " + why);
    make_non_blocking(socket_);
}

NmeaUdp::~NmeaUdp() { close(socket_); }

void NmeaUdp::send(std::string_view sentences) {
    // Nobody listening (the refusal a previous datagram brought back) or a full buffer: the second is lost.
    (void)::send(socket_, sentences.data(), sentences.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

NmeaTcpServer::NmeaTcpServer(int port) {
    const std::string where = "tcp:" + std::to_string(port);
    listener_ = socket(AF_INET6, SOCK_STREAM, 0);
    if (listener_ < 0) throw HostError("--nmea " + where + ": " + system_error());
    const int no = 0, yes = 1;
    setsockopt(listener_, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);  // IPv4 readers too
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_any;
    address.sin6_port = htons(uint16_t(port));
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0) {
        const bool in_use = errno == EADDRINUSE;
        const std::string why = system_error();
        close(listener_);
        throw HostError("--nmea " + where + ": " +
                        (in_use ? "port " + std::to_string(port) + " is in use by another program" : "cannot listen: " + why));
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin6_port);
    make_non_blocking(listener_);
}

NmeaTcpServer::~NmeaTcpServer() {
    for (const Reader& reader : readers_) close(reader.socket);
    close(listener_);
}

void NmeaTcpServer::send(std::string_view sentences) {
    for (int socket; (socket = accept(listener_, nullptr, nullptr)) >= 0;) {
        make_non_blocking(socket);
        readers_.push_back({socket, {}});
    }
    for (auto reader = readers_.begin(); reader != readers_.end();) {
        // A reader that lags a backlog behind is too slow to follow the flight.
        const bool keeps_up = reader->pending.size() + sentences.size() <= NMEA_BACKLOG_BYTES;
        if (keeps_up) reader->pending.append(sentences);
        if (!keeps_up || !send_pending(reader->socket, reader->pending)) {
            close(reader->socket);
            reader = readers_.erase(reader);
        } else {
            ++reader;
        }
    }
}
