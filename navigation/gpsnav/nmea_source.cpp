// What every platform's sources share: the --tcp text read.
#include "navigation/gpsnav/nmea_source.h"

#include <charconv>

// Splits --tcp text at its last colon into host and port, returning nullopt on success or a
// message for the user. A missing colon or a leading one is refused before host is set.
std::optional<std::string> read_host_and_port(const std::string& text, std::string& host, int& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return "a TCP server is HOST:PORT (\"127.0.0.1:4353\"), not \"" + text + "\"";
    host = text.substr(0, colon);
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, port);
    // from_chars must use every character after the colon: "4353x" stops early and an empty port
    // parses nothing, so both fail, as does 99999.
    if (error != std::errc() || end != last || first == last || port < 1 || port > 65535)
        return "the TCP port \"" + text.substr(colon + 1) + "\" is not a port number (1..65535)";
    return std::nullopt;
}
