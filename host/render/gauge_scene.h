// What a gauge or a panel shows after an update, copied out of the element chains so
// that it can be drawn later, or on another thread, while the gauges run on.
#pragma once

#include <vector>

#include "host/core/module/bitmap.h"
#include "host/core/panel/gauge_instance.h"
#include "host/core/panel/panel_layout.h"
#include "sprite_drawing.h"
#include "string_drawing.h"

// One element as it is to be drawn. Bitmaps belong to the gauge's module and live
// as long as the gauge stays loaded.
struct ElementPicture {
    enum Kind { IMAGE, NEEDLE, STRING, SLIDER, ICON, SPRITE } kind = IMAGE;
    const Bitmap* bitmap = nullptr;  // image, needle, slider, the icon's picture, the sprite's texture
    bool transparent = false;        // pure black is not drawn
    PIXPOINT position{};             // on the face
    PIXPOINT needle_pivot{};         // needle: the point of its bitmap it turns about
    double angle_deg = 0.0;          // needle: clockwise on the screen
    double offset_x = 0.0;           // slider: face pixels
    double offset_y = 0.0;
    StringView string;               // string
    SpriteView sprite;               // sprite; its texture is bitmap, made a surface when drawn
};

struct GaugeScene {
    std::vector<ElementPicture> elements;  // in chain order, hidden ones left out
};

// A gauge of the panel: its box on the panel, its face size and what it shows.
struct PlacedScene {
    PIXBOX box{};
    PIXPOINT face{};
    GaugeScene scene;
};

struct PanelScene {
    int width = 0, height = 0;  // panel pixels
    std::vector<PlacedScene> gauges;  // in drawing order
};

GaugeScene scene_of(const GaugeInstance& gauge);
PanelScene scene_of(const PanelLayout& layout);

// True when both would draw the same pixels: nothing any element shows has changed.
bool same_scene(const PanelScene& a, const PanelScene& b);
