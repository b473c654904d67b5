// Fuzz target: the real variometer (QT.VRX-80) and flight computer (QT.T-KOR) on a host
// panel, fed arbitrary bytes as "T-KOR.QVD", "GPSNAV.QVD" and "GLIDER.QVD" before each
// frame (the computer reads the glider file when the power knob switches it on) and
// arbitrary token values (NaN, infinities, 1e308 among them), with a button of the
// computer pressed now and then, then one or two frames run (the variometer reads the
// fuzzed settings file in the first, the computer's own in the second). After every
// frame: the variometer's needle value is a
// number within +-1280, every value a callback gave is finite, every text the gauges
// wrote is printable, and the settings file the computer leaves is its four lines.
//
// Input, as FuzzedDataProvider takes it: from the end, the number of frames (1 or 2),
// the button (0 none, 1 power knob, 2 GO, 3 left, 4 right, 5 up, 6 down), then for each
// token a kind byte (0xFF: the next 8 bytes are the double's bits; below 0x80 a 16-bit
// whole number; else that number / 16) and its bytes; from the start, the settings
// file's bytes up to a backslash and one more character, the glider file's the same way,
// and the rest as the navigation file. The panel, the modules and their state live from one input to the next.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "frame/shared_files.h"
#include "frame/simulator_tokens.h"
#include "fuzz_check.h"
#include "host/core/base/frame_clock.h"
#include "host/core/elements/element_kinds.h"
#include "host/core/panel/panel.h"

namespace {

// The tokens the two gauges read.
constexpr uint32_t FUZZED_TOKENS[] = {TOKEN_AIRSPEED_KNOTS,       TOKEN_VERTICAL_SPEED_256THS_MS,
                                      TOKEN_BARO_ALTITUDE_FT_OR_M, TOKEN_PRESSURE_SETTING_MBAR,
                                      TOKEN_UNITS_OF_MEASURE,      TOKEN_CLOCK_HOURS,
                                      TOKEN_CLOCK_MINUTES,         TOKEN_CLOCK_SECONDS};

// The flight computer's buttons on its face: power knob, GO, left, right, up, down.
constexpr PIXPOINT BUTTONS[] = {{105, 40}, {211, 39}, {35, 196}, {282, 197}, {103, 277}, {213, 277}};

class FuzzedSimulator : public SimulatorVariables {
public:
    VAR_VALUE read(uint32_t token) const override {
        const auto found = tokens_.find(token);
        return number_value(found == tokens_.end() ? 0.0 : found->second);
    }
    void perform(uint32_t, uint32_t) override {}  // the computer's pressure events change nothing here
    void set(uint32_t token, double value) { tokens_[token] = value; }

private:
    std::map<uint32_t, double> tokens_;
};

// The panel in a folder of its own; the process works there only during an input, so
// that libFuzzer's relative paths keep their meaning.
struct GaugePanel {
    std::filesystem::path folder;
    FuzzedSimulator simulator;
    SimClock clock;
    FrameClock frame_clock{clock};
    Panel panel{simulator, clock};
    GaugeInstance* vario = nullptr;
    GaugeInstance* computer = nullptr;
};

GaugePanel* gauges = nullptr;

void write_file(const char* name, std::string_view bytes) {
    if (std::FILE* file = std::fopen(name, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

std::string read_file(const char* name) {
    std::string bytes;
    if (std::FILE* file = std::fopen(name, "rb")) {
        char chunk[256];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
        std::fclose(file);
    }
    return bytes;
}

double fuzzed_token(FuzzedDataProvider& input) {
    const auto kind = input.ConsumeIntegral<uint8_t>();
    if (kind == 0xFF) return std::bit_cast<double>(input.ConsumeIntegral<uint64_t>());
    return double(input.ConsumeIntegral<int16_t>()) / (kind < 0x80 ? 1.0 : 16.0);
}

void check_elements(const GaugeInstance& gauge) {
    for (const ElementState& element : gauge.chain().elements()) {
        if (!element.updated) continue;
        if (element.record->element_type == ELEMENT_TYPE_STRING) {
            const char* text = reinterpret_cast<const ELEMENT_STRING*>(element.record)->string;
            for (const char* c = text; c != nullptr && *c != '\0'; ++c)
                fuzz_expect(*c >= 0x20 && *c < 0x7F, "the gauges write printable texts");
        } else if (element.record->element_type != ELEMENT_TYPE_STATIC_IMAGE) {
            fuzz_expect(std::isfinite(element.value), "every callback gives a finite value");
        }
    }
}

// "0" or "1", the damping and scale as one digit 1 to 3, the compensation as d.d.
bool is_settings_file(std::string_view text) {
    const auto digit_in = [](char c, char low, char high) { return c >= low && c <= high; };
    return text.size() == 10 && digit_in(text[0], '0', '1') && text[1] == '\n' && digit_in(text[2], '1', '3') &&
           text[3] == '\n' && digit_in(text[4], '1', '3') && text[5] == '\n' && digit_in(text[6], '0', '9') &&
           text[7] == '.' && digit_in(text[8], '0', '9') && text[9] == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path start = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "gauge-files-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    gauges = new GaugePanel;  // lives to the end of the process
    gauges->folder = pattern;
    std::filesystem::current_path(gauges->folder);
    // The variometer first, so that it reads the fuzzed settings file before the
    // computer rewrites it.
    gauges->vario = &gauges->panel.load_gauge(GAUGE_MODULE_DIR "/QT.VRX-80.so");
    gauges->computer = &gauges->panel.load_gauge(GAUGE_MODULE_DIR "/QT.T-KOR.so");
    gauges->panel.mouse().press(*gauges->computer, BUTTONS[0]);  // switched on, past its intro
    gauges->panel.mouse().release();
    for (int frame = 0; frame < 4 * FRAMES_PER_SECOND; ++frame) {
        gauges->frame_clock.advance();
        gauges->panel.run_frame();
    }
    std::filesystem::current_path(start);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int frames = input.ConsumeIntegralInRange<int>(1, 2);
    const int button = input.ConsumeIntegralInRange<int>(0, 6);
    for (const uint32_t token : FUZZED_TOKENS) gauges->simulator.set(token, fuzzed_token(input));
    const std::string settings = input.ConsumeRandomLengthString();
    const std::string glider = input.ConsumeRandomLengthString();
    const std::string navigation = input.ConsumeRemainingBytesAsString();

    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(gauges->folder);
    write_file(GLIDER_FILE_NAME, glider);
    if (button > 0) {
        gauges->panel.mouse().press(*gauges->computer, BUTTONS[button - 1]);
        gauges->panel.mouse().release();
    }
    write_file(SETTINGS_FILE_NAME, settings);
    write_file(NAVIGATION_FILE_NAME, navigation);
    for (int frame = 0; frame < frames; ++frame) {
        gauges->frame_clock.advance();
        gauges->panel.run_frame();
        const double needle = gauges->vario->chain().elements().at(1).value;
        fuzz_expect(std::fabs(needle) <= 1280.0, "the variometer's needle value is a number within +-1280");
        check_elements(*gauges->vario);
        check_elements(*gauges->computer);
    }
    fuzz_expect(is_settings_file(read_file(SETTINGS_FILE_NAME)), "the computer leaves its four settings lines");
    std::filesystem::current_path(start);
    return 0;
}
