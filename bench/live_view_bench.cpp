// What a frame of the live view costs, the old path beside the new: the whole glider panel
// drawn and written as PNG by Cairo, as GET /frame.png did for every pull, against the
// scene copied out of the gauges, drawn and encoded as JPEG once for all pages; then the
// encoders we measured to choose, on the same picture.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>

#include "host/core/panel/panel_config.h"
#include "host/core/panel/panel_layout.h"
#include "host/render/frame_encoding.h"
#include "host/render/panel_renderer.h"
#include "tests/support/test_support.h"

namespace {

// The glider panel, moved on a little every frame so that no two pictures are alike.
struct FlyingPanel {
    TestPanel test;
    PanelLayout layout;
    GaugeRenderer renderer;
    int frame = 0;

    FlyingPanel() {
        layout = load_panel_layout(test.panel, read_panel_config(std::filesystem::path(PANELS_DIR) / "glider.cfg"),
                                   GAUGE_MODULE_DIR)
                     .front();
        test.run_frames(20);
    }
    void next_frame() {
        ++frame;
        test.aircraft.set(TOKEN_AIRSPEED_KNOTS, 50.0 + frame % 40);
        test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 256.0 * ((frame % 50) / 10.0 - 2.5));
        test.aircraft.set(TOKEN_PITCH_DEG, (frame % 20) / 2.0);
        test.run_frame();
    }
};

void report(benchmark::State& state, size_t bytes) {
    state.counters["bytes"] = double(bytes);
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each frame moved on untimed, then drawn and encoded by the path; returns its bytes.
template <typename Path>
void measure_frames(benchmark::State& state, Path path) {
    FlyingPanel panel;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.next_frame();
        state.ResumeTiming();
        bytes = path(panel);
    }
    report(state, bytes);
}

// The old path: drawn from the gauges and written by Cairo's PNG writer, per request.
void frame_path_old_png(benchmark::State& state) {
    measure_frames(state, [](FlyingPanel& panel) {
        cairo_surface_t* image = render_panel(panel.renderer, panel.layout);
        size_t bytes = encode_png(image).size();
        cairo_surface_destroy(image);
        return bytes;
    });
}
BENCHMARK(frame_path_old_png)->Unit(benchmark::kMillisecond);

// The new path: the scene copied on the simulation thread, drawn and encoded as JPEG once.
void frame_path_new_jpeg(benchmark::State& state) {
    measure_frames(state, [](FlyingPanel& panel) {
        PanelScene scene = scene_of(panel.layout);
        cairo_surface_t* image = render_panel(panel.renderer, scene);
        size_t bytes = encode_jpeg(image, LIVE_JPEG_QUALITY).size();
        cairo_surface_destroy(image);
        return bytes;
    });
}
BENCHMARK(frame_path_new_jpeg)->Unit(benchmark::kMillisecond);

// The parts of the new path: copying the scene (on the simulation thread) and drawing it.
void scene_copy(benchmark::State& state) {
    FlyingPanel panel;
    for (auto _ : state) benchmark::DoNotOptimize(scene_of(panel.layout));
}
BENCHMARK(scene_copy)->Unit(benchmark::kMicrosecond);

void draw_only(benchmark::State& state) {
    FlyingPanel panel;
    PanelScene scene = scene_of(panel.layout);
    for (auto _ : state) cairo_surface_destroy(render_panel(panel.renderer, scene));
}
BENCHMARK(draw_only)->Unit(benchmark::kMillisecond);

// libpng at zlib level 1 without row filters: the fastest PNG we could have sent.
std::vector<uint8_t> encode_png_fast(cairo_surface_t* image) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) png_write_row(png, data + size_t(y) * size_t(stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

enum Encoder { CAIRO_PNG, LIBPNG_LEVEL_1, JPEG_85, JPEG_90 };

// The encoders on one drawn picture of the panel.
void encoder(benchmark::State& state) {
    FlyingPanel panel;
    panel.next_frame();
    cairo_surface_t* image = render_panel(panel.renderer, panel.layout);
    size_t bytes = 0;
    for (auto _ : state) {
        switch (Encoder(state.range(0))) {
            case CAIRO_PNG: bytes = encode_png(image).size(); break;
            case LIBPNG_LEVEL_1: bytes = encode_png_fast(image).size(); break;
            case JPEG_85: bytes = encode_jpeg(image, 85).size(); break;
            case JPEG_90: bytes = encode_jpeg(image, 90).size(); break;
        }
    }
    cairo_surface_destroy(image);
    static const char* const NAMES[] = {"cairo PNG", "libpng level 1, no filter", "JPEG quality 85", "JPEG quality 90"};
    state.SetLabel(NAMES[state.range(0)]);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(encoder)->DenseRange(CAIRO_PNG, JPEG_90)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
