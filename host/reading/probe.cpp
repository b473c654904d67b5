// The probe's report: one line per element in chain order, one per event sent.
#include "probe.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "element_report.h"
#include "host/core/base/hex_text.h"

namespace {

// %.17g: enough digits that a number reads back exactly, whichever C library prints it.
// C libraries differ in how they print a NaN's sign, so every NaN is "nan".
std::string number(double value) {
    if (std::isnan(value)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Quoted, with every byte outside printable ASCII (and the quote and backslash) escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string type_word(const char* kind) {
    std::string word = kind;
    for (char& c : word)
        if (c == ' ') c = '_';
    return word;
}

// What the element shows beyond its value; a slider's and a sprite's x and y as one offset.
std::string shown(const ElementReport& report) {
    std::string out;
    const auto values = report.values();
    for (size_t i = 0; i < values.size(); ++i) {
        const ShownValue& value = values[i];
        const std::string_view name = value.name;
        if (name == "x") {
            out += " offset=" + number(value.number) + "," + number(values[i + 1].number);
            ++i;
        } else if (value.kind == ShownKind::Text) {
            out += " text=" + (value.has_text ? quoted(value.text) : std::string("none"));
        } else if (value.kind == ShownKind::Whole) {
            out += " " + std::string(name) + "=" + std::to_string(int64_t(value.number));
        } else {
            out += " " + std::string(name) + "=" + number(value.number);
        }
    }
    return out;
}

}  // namespace

void write_probe_report(std::ostream& out, const Panel& panel, const GaugeInstance& gauge) {
    out << "gauge " << quoted(gauge.gauge_name()) << "\n";
    const auto& elements = gauge.chain().elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const ElementReport report = report_element(elements[i]);
        out << "element " << i << " " << type_word(report.kind) << " " << hex_text(elements[i].record->resource_id)
            << " hidden=" << (report.hidden ? 1 : 0) << " value=" << number(report.value) << shown(report) << "\n";
    }
    for (const SentEvent& event : panel.events().sent())
        out << "event " << hex_text(event.event_id) << " value=" << event.value << " time=" << event.time_ms << "\n";
}

