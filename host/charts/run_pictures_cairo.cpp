// The run's pictures drawn with Cairo: the panel windows and the flight chart as PNG.
#include "run_pictures.h"

#include <cairo.h>

#include "host/render/gauge_renderer.h"
#include "host/render/panel_renderer.h"

struct RunPictures::Drawing {
    GaugeRenderer renderer;
};

RunPictures::RunPictures(std::filesystem::path out_dir)
    : out_dir_(std::move(out_dir)), drawing_(std::make_unique<Drawing>()) {}

RunPictures::~RunPictures() = default;

namespace {

constexpr int CAPTION_HEIGHT = 26;

// The panel's picture with a strip below it that says what it shows; the picture itself
// (one more reference to it) for an empty caption.
cairo_surface_t* captioned(cairo_surface_t* panel, const std::string& caption) {
    if (caption.empty()) return cairo_surface_reference(panel);
    const int width = cairo_image_surface_get_width(panel), height = cairo_image_surface_get_height(panel);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height + CAPTION_HEIGHT);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, panel, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_rectangle(cr, 0, height, width, CAPTION_HEIGHT);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    cairo_move_to(cr, 8, height + CAPTION_HEIGHT - 8);
    cairo_show_text(cr, caption.c_str());
    cairo_destroy(cr);
    return image;
}

}  // namespace

std::vector<std::filesystem::path> RunPictures::snapshot(const std::vector<PanelLayout>& layouts,
                                                         const std::string& name, const std::string& caption) {
    std::vector<std::filesystem::path> written;
    for (const PanelLayout& layout : layouts) {
        const std::string file = layouts.size() == 1 ? name + ".png" : name + "-" + layout.section + ".png";
        cairo_surface_t* panel = render_panel(drawing_->renderer, layout);
        const bool one = layouts.size() == 1 || caption.empty();
        cairo_surface_t* image = captioned(panel, one ? caption : caption + ", " + layout.section);
        cairo_surface_destroy(panel);
        try {
            write_png(image, (out_dir_ / file).string());
        } catch (...) {
            cairo_surface_destroy(image);
            throw;
        }
        cairo_surface_destroy(image);
        written.push_back(out_dir_ / file);
    }
    return written;
}

std::optional<std::filesystem::path> RunPictures::chart(const FlightChartData& chart) {
    if (chart.samples.empty()) return std::nullopt;
    write_flight_chart(chart, out_dir_ / "flight-chart.png");
    return out_dir_ / "flight-chart.png";
}
