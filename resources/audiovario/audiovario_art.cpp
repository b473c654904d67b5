// audiovario_art OUTDIR: draws the audio variometer's face (a speaker grille over the
// volume knob and its scale) and the knob's pointer.
#include "audiovario/audiovario_geometry.h"
#include "resources/common/art_canvas.h"
#include "resources/common/artwork_main.h"
#include "resources/common/palette_bitmap.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr ArtColor BODY = {0.20, 0.20, 0.21};
constexpr ArtColor BODY_EDGE = {0.34, 0.34, 0.35};
constexpr ArtColor GRILLE = {0.11, 0.11, 0.12};
constexpr ArtColor HOLE = {0.02, 0.02, 0.02};
constexpr ArtColor GRILLE_RIM = {0.45, 0.45, 0.47};
constexpr ArtColor LEGEND = {0.92, 0.92, 0.88};
constexpr ArtColor KNOB = {0.05, 0.05, 0.05};
constexpr ArtColor KNOB_RIM = {0.17, 0.17, 0.18};
constexpr ArtColor KNOB_SIDE = {0.02, 0.02, 0.02};

// The centre of face pixel p, where the host puts a needle's pivot.
ArtPoint centre_of(PIXPOINT p) { return {p.x + 0.5, p.y + 0.5}; }

// A round grille of holes on a hexagonal grid, inside a rim.
void draw_speaker(cairo_t* cr) {
    const ArtPoint centre = centre_of(TOON_SPEAKER_CENTRE);
    fill_circle(cr, centre, TOON_SPEAKER_RADIUS, GRILLE_RIM);
    fill_circle(cr, centre, TOON_SPEAKER_RADIUS - 3.0, GRILLE);
    constexpr double PITCH = 8.0;
    for (int row = -7; row <= 7; ++row) {
        const double y = row * PITCH * std::sqrt(3.0) / 2.0;
        for (int column = -8; column <= 8; ++column) {
            const double x = column * PITCH + (row % 2 != 0 ? PITCH / 2.0 : 0.0);
            if (std::hypot(x, y) > TOON_SPEAKER_RADIUS - 9.0) continue;
            fill_circle(cr, {centre.x + x, centre.y + y}, 2.4, HOLE);
        }
    }
}

// The knob, its scale (OFF and the four volumes at the angles the pointer takes) and the name.
void draw_knob(cairo_t* cr) {
    const ArtPoint centre = centre_of(TOON_KNOB_CENTRE);
    const ArtFont small{"Liberation Sans", 8, true};
    for (int step = 0; step <= TOON_VOLUME_STEPS; ++step) {
        const double angle = TOON_OFF_ANGLE_DEG + TOON_STEP_ANGLE_DEG * step;
        draw_radial_tick(cr, centre, angle, TOON_KNOB_RADIUS + 2.0, TOON_KNOB_RADIUS + 5.5, 1.4, LEGEND);
        const std::string label = step == 0 ? "OFF" : std::to_string(step);
        draw_text_centred(cr, label, polar_point(centre, TOON_KNOB_RADIUS + (step == 0 ? 16.0 : 11.0), angle), small,
                          LEGEND);
    }
    draw_front_knob(cr, centre, TOON_KNOB_RADIUS, {KNOB, KNOB_RIM, KNOB_SIDE});
    draw_text_centred(cr, "TOON", {centre.x, TOON_FACE_SIZE.y - 9.0}, {"Liberation Sans", 9, true}, LEGEND);
}

void draw_face(const std::string& path) {
    ArtCanvas canvas(TOON_FACE_SIZE.x, TOON_FACE_SIZE.y);
    cairo_t* cr = canvas.cr();
    const double w = TOON_FACE_SIZE.x, h = TOON_FACE_SIZE.y;
    fill_rounded_rect(cr, 1, 1, w - 2, h - 2, 14, BODY_EDGE);
    fill_rounded_rect(cr, 3, 3, w - 6, h - 6, 12, BODY);
    draw_speaker(cr);
    draw_knob(cr);
    write_palette_bmp(path, canvas.surface());
}

// A white mark from 6 to 15 px right of the pivot: the knob's pointer at angle 0.
void draw_pointer(const std::string& path) {
    ArtCanvas canvas(TOON_POINTER_SIZE.x, TOON_POINTER_SIZE.y);
    const ArtPoint pivot = centre_of(TOON_POINTER_PIVOT);
    fill_polygon(canvas.cr(),
                 {{pivot.x + 6, pivot.y - 1.3}, {pivot.x + 14.5, pivot.y - 2.0}, {pivot.x + 14.5, pivot.y + 2.0},
                  {pivot.x + 6, pivot.y + 1.3}},
                 LEGEND);
    write_palette_bmp(path, canvas.surface());
}

std::string bitmap_file(const std::string& dir, uint32_t id) {
    char name[16];
    std::snprintf(name, sizeof name, "/%X.bmp", unsigned(id));
    return dir + name;
}

}  // namespace

int main(int argc, char** argv) {
    return run_artwork(argc, argv, "audiovario_art", [](const std::string& dir) {
        draw_face(bitmap_file(dir, TOON_FACE_BITMAP));
        draw_pointer(bitmap_file(dir, TOON_POINTER_BITMAP));
    });
}
