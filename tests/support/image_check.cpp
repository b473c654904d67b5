// Pixels read back from Cairo image surfaces, and the pictures a failed check leaves.
#include "image_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "test_support.h"

namespace {

// An image surface's pixel, 0x00RRGGBB (the alpha byte of ARGB32 dropped).
uint32_t raw_pixel(cairo_surface_t* image, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

bool inside(cairo_surface_t* image, int x, int y) {
    return x >= 0 && y >= 0 && x < cairo_image_surface_get_width(image) && y < cairo_image_surface_get_height(image);
}

std::string place(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", x, y);
    return text;
}

}  // namespace

bool Rgb::near(Rgb other, int tolerance) const {
    return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance && std::abs(b - other.b) <= tolerance;
}

std::string Rgb::hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", r, g, b);
    return text;
}

Rgb pixel_at(cairo_surface_t* image, double x, double y) {
    cairo_surface_flush(image);
    const int px = int(std::floor(x)), py = int(std::floor(y));
    if (!inside(image, px, py)) return {};
    return Rgb::of(raw_pixel(image, px, py));
}

PictureCheck::PictureCheck(cairo_surface_t* image, std::string name) : image_(image), name_(std::move(name)) {
    cairo_surface_flush(image_);
}

PictureCheck::~PictureCheck() {
    if (failed_) write_pictures();
    if (diff_ != nullptr) cairo_surface_destroy(diff_);
    cairo_surface_destroy(image_);
}

bool PictureCheck::expect(double x, double y, bool held, const std::string& what) {
    marks_.push_back({x, y, held});
    if (!held) {
        failed_ = true;
        ADD_FAILURE() << name_ << ": " << what << ": pixel " << place(x, y) << " is " << at(x, y).hex();
    }
    return held;
}

bool PictureCheck::expect_colour(double x, double y, uint32_t rgb, const std::string& what, int tolerance) {
    const Rgb found = at(x, y);
    const bool held = found.near(Rgb::of(rgb), tolerance);
    return expect(x, y, held, what + " (expected " + Rgb::of(rgb).hex() + ")");
}

bool PictureCheck::expect(bool held, const std::string& what) {
    if (!held) {
        failed_ = true;
        ADD_FAILURE() << name_ << ": " << what;
    }
    return held;
}

bool PictureCheck::expect_like(cairo_surface_t* expected, double max_share, const std::string& what, int tolerance) {
    cairo_surface_flush(expected);
    const int width = cairo_image_surface_get_width(image_), height = cairo_image_surface_get_height(image_);
    if (width != cairo_image_surface_get_width(expected) || height != cairo_image_surface_get_height(expected))
        return expect(false, what + ": the pictures differ in size");
    if (diff_ == nullptr) diff_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(diff_);
    long differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb a = Rgb::of(raw_pixel(image_, x, y)), b = Rgb::of(raw_pixel(expected, x, y));
            const bool differs = !a.near(b, tolerance);
            differing += differs;
            // Differing pixels red, the rest a faint copy of the picture.
            const uint32_t shown = differs ? 0xFF0000u : uint32_t(a.brightness() / 4) * 0x010101u;
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff_) + y * cairo_image_surface_get_stride(diff_))[x] = shown;
        }
    cairo_surface_mark_dirty(diff_);
    const double share = double(differing) / (double(width) * height);
    char text[96];
    std::snprintf(text, sizeof text, ": %.4f of the pixels differ, at most %.4f may", share, max_share);
    return expect(share <= max_share, what + text);
}

void PictureCheck::write_pictures() {
    const auto folder = test_output_dir();
    const auto drawn = folder / (name_ + ".png");
    cairo_surface_write_to_png(image_, drawn.c_str());
    std::string wrote = drawn.string();
    if (!marks_.empty()) {
        cairo_surface_t* marked = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(image_),
                                                             cairo_image_surface_get_height(image_));
        cairo_t* cr = cairo_create(marked);
        cairo_set_source_surface(cr, image_, 0, 0);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1.5);
        for (const Mark& mark : marks_) {
            cairo_set_source_rgb(cr, mark.held ? 0.0 : 1.0, mark.held ? 0.8 : 0.0, 0.0);
            cairo_arc(cr, std::floor(mark.x) + 0.5, std::floor(mark.y) + 0.5, 4.0, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        const auto path = folder / (name_ + "-marked.png");
        cairo_surface_write_to_png(marked, path.c_str());
        cairo_surface_destroy(marked);
        wrote += ", " + path.string();
    }
    if (diff_ != nullptr) {
        const auto path = folder / (name_ + "-diff.png");
        cairo_surface_write_to_png(diff_, path.c_str());
        wrote += ", " + path.string();
    }
    ADD_FAILURE() << "look at " << wrote;
}
