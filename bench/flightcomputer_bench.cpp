// What a flight-computer frame costs: every callback of the chain, with the air-data
// computation and its averages due on each frame, nothing rendered; on the start page
// and on the wind page, the busiest, with climbing air and a moving glider so that its
// readouts change from frame to frame. Beside them, the wind page's texts alone, as the
// callbacks format them, with every value new in every frame and with none changing;
// and one number in "%4.1f" through the frame's to_chars formatting beside snprintf.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "flightcomputer/climb_readout.h"
#include "flightcomputer/lcd_readouts.h"
#include "flightcomputer/page_logic.h"
#include "flightcomputer/settings_file.h"
#include "frame/fixed_format.h"
#include "tests/support/test_support.h"

namespace {

struct FlightComputerBench {
    TestPanel test;
    GaugeInstance& gauge = test.panel.load_gauge(module_path("QT.T-KOR"));
    explicit FlightComputerBench(bool wind_page) {
        std::ofstream("GPSNAV.QVD") << "1\n350\n25.4\n0\n0\n80\n";
        test.aircraft.set(0x3D, 54.0);
        test.aircraft.set(0x41, 512.0);
        test.panel.mouse().press(gauge, {105, 40});  // the power knob
        test.panel.mouse().release();
        test.run_frames(60);           // past the intro
        if (wind_page) {
            test.panel.mouse().press(gauge, {211, 39});  // GO
            test.panel.mouse().release();
        }
    }
    void frame(int64_t n) {
        test.clock.advance_ms(101);  // past the 100 ms gate, so every frame computes
        test.panel.update(gauge);
        test.panel.generate(gauge, 1);
        // A climb that changes, so the averages and the altitude change every frame.
        test.aircraft.set(0x41, 512.0 + double(n % 97));
        test.aircraft.set(0x3D, 54.0 + double(n % 13) * 0.1);
    }
};

void flightcomputer_frame_no_render(benchmark::State& state) {
    FlightComputerBench bench(false);
    int64_t n = 0;
    for (auto _ : state) bench.frame(n++);
}
BENCHMARK(flightcomputer_frame_no_render);

void flightcomputer_frame_wind_page(benchmark::State& state) {
    FlightComputerBench bench(true);
    int64_t n = 0;
    for (auto _ : state) bench.frame(n++);
}
BENCHMARK(flightcomputer_frame_wind_page);

// The texts the wind page's callbacks write in one frame.
void format_wind_page(ComputerState& computer, int32_t now_ms) {
    benchmark::DoNotOptimize(format_climb_rate(computer.netto, computer.units_mode));
    benchmark::DoNotOptimize(format_climb_rate(computer.te_vario, computer.units_mode));
    benchmark::DoNotOptimize(distance_texts(computer));
    benchmark::DoNotOptimize(alt_readout_text(computer));
    benchmark::DoNotOptimize(page_title(computer, now_ms));
    benchmark::DoNotOptimize(settings_file_text(computer));
}

ComputerState on_the_wind_page() {
    ComputerState computer;
    computer.power_on = 1;
    computer.page = PAGE_WIND;
    computer.nav_valid = 1;
    set_page_flags(computer);
    return computer;
}

void flightcomputer_texts_changing(benchmark::State& state) {
    ComputerState computer = on_the_wind_page();
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        computer.netto = 1.0 + 0.013 * n;
        computer.te_vario = -0.5 + 0.007 * n;
        computer.goal_distance = 30.0 - 0.011 * n;
        computer.altitude = 1000.0 + 0.37 * n;
        computer.wind = 12.0 + 0.0031 * n;
        format_wind_page(computer, n);
    }
}
BENCHMARK(flightcomputer_texts_changing);

void flightcomputer_texts_steady(benchmark::State& state) {
    ComputerState computer = on_the_wind_page();
    computer.netto = 1.3, computer.te_vario = -0.4, computer.goal_distance = 25.4;
    computer.altitude = 1234.0, computer.wind = 12.5;
    for (auto _ : state) format_wind_page(computer, 5000);
}
BENCHMARK(flightcomputer_texts_steady);

// A climb readout's value, new at every call.
double climb_value(int32_t n) { return -4.95 + 0.0137 * double(n % 731); }

void climb_text_to_chars(benchmark::State& state) {
    constexpr FixedFormat format = parse_fixed_format("%4.1f");
    char text[16];
    int32_t n = 0;
    for (auto _ : state) {
        format_fixed(text, sizeof text, climb_value(n++), format);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(climb_text_to_chars);

void climb_text_snprintf(benchmark::State& state) {
    char text[16];
    int32_t n = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%4.1f", climb_value(n++));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(climb_text_snprintf);

}  // namespace
