// The sources on Windows: a file, a UDP socket and a TCP connection (Winsock), and a COM
// port (a serial device opened with CreateFile, read with short time-outs).
#include "navigation/gpsnav/nmea_source.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// Opens and reads the four NMEA sources on Windows, with sockets held in Socket and Winsock
// started once, on the first use by a UDP or TCP source. open_nmea_source picks the class from
// SourceChoice::Kind, and each constructor either ends with an open file, socket or port or throws
// SourceError with a readable reason. Sockets wait through select, and the COM port waits through
// read time-outs set on each call. Only the file source returns nullopt; the others return empty
// when nothing came, and TCP reconnects by itself while status() explains why it is down.
constexpr std::size_t CHUNK_BYTES = 4096;
constexpr int RECONNECT_EVERY_MS = 2000;

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Turns a Win32 or Winsock error code into its system text, trimming trailing CR, LF and periods;
// if no text comes back it falls back to "error" and the number.
std::string system_message(DWORD error) {
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text, nullptr);
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : message;
}

// Winsock, started once for the program's life.
void start_winsock() {
    // The flag is set only after WSAStartup succeeds, so a failed start is tried again by the next
    // source that is built.
    static bool started = false;
    if (started) return;
    WSADATA data;
    // Asks for Winsock version 2.2.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw SourceError("cannot start Windows sockets");
    started = true;
}

// Owns one socket: INVALID_SOCKET means none, reset closes the old socket, release hands it over
// without closing it, and copies are deleted.
class Socket {
public:
    explicit Socket(SOCKET s = INVALID_SOCKET) : s_(s) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { reset(); }
    void reset(SOCKET s = INVALID_SOCKET) {
        if (s_ != INVALID_SOCKET) closesocket(s_);
        s_ = s;
    }
    SOCKET release() {
        const SOCKET s = s_;
        s_ = INVALID_SOCKET;
        return s;
    }
    SOCKET get() const { return s_; }

private:
    SOCKET s_;
};

// Waits up to wait_ms for the socket to have bytes.
bool readable(SOCKET s, int wait_ms) {
    fd_set wanted;
    FD_ZERO(&wanted);
    FD_SET(s, &wanted);
    // Splits milliseconds into seconds and microseconds, so 2500 ms gives 2 s and 500000 us.
    timeval timeout{wait_ms / 1000, (wait_ms % 1000) * 1000};
    // select ignores its first argument on Windows; false covers both a time-out and an error.
    return select(0, &wanted, nullptr, nullptr, &timeout) > 0;
}

class FileSource : public NmeaSource {
public:
    // "rb" stops the C runtime from translating line endings, so the bytes arrive as they are in
    // the file.
    explicit FileSource(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {
        if (file_ == nullptr) throw SourceError("cannot read the NMEA file " + path);
    }
    ~FileSource() override { std::fclose(file_); }
    std::optional<std::string> read(int) override {
        char bytes[CHUNK_BYTES];
        const std::size_t count = std::fread(bytes, 1, sizeof bytes, file_);
        // fread returns 0 at the end or on an error, and either one ends the source.
        if (count == 0) return std::nullopt;
        return std::string(bytes, count);
    }
    std::string name() const override { return "file " + path_; }

private:
    std::string path_;
    std::FILE* file_;
};

class UdpSource : public NmeaSource {
public:
    explicit UdpSource(int port) : port_(port) {
        start_winsock();
        socket_.reset(socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
        if (socket_.get() == INVALID_SOCKET) throw SourceError("cannot open a UDP socket: " + system_message(DWORD(WSAGetLastError())));
        // Alone on the port: another program bound to it is told, not shared with.
        BOOL exclusive = TRUE;
        setsockopt(socket_.get(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(static_cast<u_short>(port));
        if (bind(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const int error = WSAGetLastError();
            // Both codes get the in-use message.
            if (error == WSAEADDRINUSE || error == WSAEACCES)
                throw SourceError("UDP port " + std::to_string(port) +
                                  " is in use by another program (another gpsnav?): close it or choose another --udp port");
            throw SourceError("cannot listen on UDP port " + std::to_string(port) + ": " + system_message(DWORD(error)));
        }
    }
    std::optional<std::string> read(int wait_ms) override {
        if (!readable(socket_.get(), wait_ms)) return std::string();
        // 65536 bytes holds any datagram whole, with one datagram per recv.
        static char bytes[65536];
        const int count = recv(socket_.get(), bytes, sizeof bytes, 0);
        // A failed receive counts as nothing yet, so the UDP source never ends.
        if (count <= 0) return std::string();
        return std::string(bytes, static_cast<std::size_t>(count));
    }
    std::string name() const override { return "UDP port " + std::to_string(port_); }

private:
    int port_;
    Socket socket_;
};

class TcpSource : public NmeaSource {
public:
    TcpSource(std::string host, int port) : host_(std::move(host)), port_(port) {
        start_winsock();
        if (!connect_now()) throw SourceError(status_);
    }
    std::optional<std::string> read(int wait_ms) override {
        // While disconnected, a connect is tried only once RECONNECT_EVERY_MS has passed since the
        // last try; otherwise Sleep stands in for the wait so the caller's loop does not spin.
        if (socket_.get() == INVALID_SOCKET) {
            if (now_ms() - last_try_ms_ >= RECONNECT_EVERY_MS) connect_now();
            if (socket_.get() == INVALID_SOCKET) {
                Sleep(static_cast<DWORD>(wait_ms));
                return std::string();
            }
        }
        // A time-out keeps the connection; only recv decides that it has closed.
        if (!readable(socket_.get(), wait_ms)) return std::string();
        char bytes[CHUNK_BYTES];
        const int count = recv(socket_.get(), bytes, sizeof bytes, 0);
        if (count > 0) return std::string(bytes, static_cast<std::size_t>(count));
        // recv gives 0 when the server closes and SOCKET_ERROR when it fails; both drop the socket
        // and return empty, so the source stays alive to reconnect.
        socket_.reset();
        status_ = "the server at " + where() + " closed the connection; connecting again";
        return std::string();
    }
    std::string name() const override { return "TCP server " + where(); }
    // status_ is shown only while no socket is held.
    std::string status() const override { return socket_.get() == INVALID_SOCKET ? status_ : ""; }

private:
    std::string where() const { return host_ + ":" + std::to_string(port_); }
    bool connect_now() {
        // Records the time of the try first, so a failed try also waits the full interval; the
        // constructor throws status_ when the first try fails.
        last_try_ms_ = now_ms();
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found) != 0) {
            status_ = "cannot find the host " + host_;
            return false;
        }
        int last_error = 0;
        for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
            // Each candidate socket is held locally, so one that fails to connect is closed at the
            // end of its iteration.
            Socket s(socket(a->ai_family, a->ai_socktype, a->ai_protocol));
            if (s.get() == INVALID_SOCKET) continue;
            if (connect(s.get(), a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0) {
                socket_.reset(s.release());
                freeaddrinfo(found);
                return true;
            }
            last_error = WSAGetLastError();
        }
        freeaddrinfo(found);
        // Only the error of the last failed connect picks the message; a refusal gets the hint
        // about the simulator's server.
        status_ = last_error == WSAECONNREFUSED
                      ? "nothing listens at " + where() + " (is the simulator's NMEA server on, and the port right?)"
                      : "cannot connect to " + where() + ": " + system_message(DWORD(last_error));
        return false;
    }

    std::string host_;
    int port_;
    Socket socket_;
    std::string status_;
    int64_t last_try_ms_ = 0;
};

class SerialSource : public NmeaSource {
public:
    SerialSource(const std::string& device, int baud) : device_(device), baud_(baud) {
        // COM10 and above need the device namespace; it does for every port.
        const std::string path = device.rfind("\\\\.\\", 0) == 0 ? device : "\\\\.\\" + device;
        // Share mode 0 asks for sole access, so a port another program has open fails with access
        // denied or a sharing violation.
        port_ = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (port_ == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                throw SourceError("no serial port " + device + " (the ports are listed in the Device Manager under Ports (COM & LPT))");
            if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
                throw SourceError(device + " is in use by another program (another gpsnav, or the simulator's own?)");
            throw SourceError("cannot open " + device + ": " + system_message(error));
        }
        DCB settings{};
        settings.DCBlength = sizeof settings;
        if (!GetCommState(port_, &settings)) throw SourceError(device + " is not a serial port: " + system_message(GetLastError()));
        // Sets eight data bits, no parity and one stop bit, with no CTS or DSR handshake and with
        // DTR and RTS held on.
        settings.BaudRate = static_cast<DWORD>(baud);
        settings.ByteSize = 8;
        settings.Parity = NOPARITY;
        settings.StopBits = ONESTOPBIT;
        settings.fBinary = TRUE;
        settings.fOutxCtsFlow = FALSE;
        settings.fOutxDsrFlow = FALSE;
        settings.fDtrControl = DTR_CONTROL_ENABLE;
        settings.fRtsControl = RTS_CONTROL_ENABLE;
        if (!SetCommState(port_, &settings))
            throw SourceError("cannot set " + device + " to " + std::to_string(baud) + " baud: " + system_message(GetLastError()));
    }
    ~SerialSource() override { CloseHandle(port_); }
    std::optional<std::string> read(int wait_ms) override {
        // Whatever has come, or the first bytes within wait_ms.
        COMMTIMEOUTS timeouts{};
        // A MAXDWORD interval and multiplier, with a constant between 0 and MAXDWORD, make
        // ReadFile return at once with any buffered bytes, otherwise as soon as one byte arrives,
        // otherwise after ReadTotalTimeoutConstant ms.
        timeouts.ReadIntervalTimeout = MAXDWORD;
        timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(wait_ms);
        // The time-outs are set on every read, since wait_ms can differ from call to call.
        SetCommTimeouts(port_, &timeouts);
        char bytes[CHUNK_BYTES];
        DWORD count = 0;
        // A time-out is a success with count 0, which gives an empty string; a failure sleeps
        // wait_ms and returns empty, so the serial source never ends.
        if (!ReadFile(port_, bytes, sizeof bytes, &count, nullptr)) {
            Sleep(static_cast<DWORD>(wait_ms));
            return std::string();
        }
        return std::string(bytes, count);
    }
    std::string name() const override { return device_ + " at " + std::to_string(baud_) + " baud"; }

private:
    std::string device_;
    int baud_;
    HANDLE port_ = INVALID_HANDLE_VALUE;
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
