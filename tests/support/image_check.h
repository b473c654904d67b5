// Checking drawn pictures as a person would: read a pixel, compare colours with a
// tolerance, and when a check fails leave the picture for a person to look at, in the
// test output folder: NAME.png as drawn, NAME-marked.png with every checked point ringed
// (green held, red failed) and, for a comparison with an expected picture, NAME-diff.png.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;

    static Rgb of(uint32_t rgb) { return {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)}; }
    double brightness() const { return (r + g + b) / 3.0; }
    // Every channel within the tolerance: palette and smoothing may move a channel a
    // little, never a whole colour.
    bool near(Rgb other, int tolerance = 40) const;
    std::string hex() const;  // "RRGGBB"
};

// The pixel of an image surface under a point (rounded down); black outside the surface.
Rgb pixel_at(cairo_surface_t* image, double x, double y);

// A drawn picture under test. It owns the surface and destroys it; the checks report
// through GoogleTest and name the picture, the point and the colour found.
class PictureCheck {
public:
    PictureCheck(cairo_surface_t* image, std::string name);
    ~PictureCheck();
    PictureCheck(const PictureCheck&) = delete;
    PictureCheck& operator=(const PictureCheck&) = delete;

    cairo_surface_t* surface() const { return image_; }
    Rgb at(double x, double y) const { return pixel_at(image_, x, y); }

    // A check at a point: held is what the test found there. Returns held.
    bool expect(double x, double y, bool held, const std::string& what);
    // The point shows the colour, within the tolerance. Returns whether it does.
    bool expect_colour(double x, double y, uint32_t rgb, const std::string& what, int tolerance = 40);
    // A check the test made by itself (a count, a line found); marks nothing.
    bool expect(bool held, const std::string& what);
    // The whole picture against an expected one of the same size: at most max_share of
    // the pixels may differ by more than the tolerance in a channel. Returns whether it held.
    bool expect_like(cairo_surface_t* expected, double max_share, const std::string& what, int tolerance = 40);

    bool failed() const { return failed_; }

private:
    struct Mark {
        double x, y;
        bool held;
    };
    void write_pictures();

    cairo_surface_t* image_;
    std::string name_;
    std::vector<Mark> marks_;
    cairo_surface_t* diff_ = nullptr;
    bool failed_ = false;
};
