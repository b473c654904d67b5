// What the host keeps of each installed element: what install gave it (bitmaps, image
// records, text buffers) and what the latest update made of it (value, needle angle,
// picture, offsets, turn). The renderer and the reports read these; modules never see them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "host/core/module/bitmap.h"

struct ElementKind;

struct ElementState {
    ELEMENT_HEADER* record = nullptr;
    const ElementKind* kind = nullptr;       // how the host installs, updates and kills it
    const Bitmap* bitmap = nullptr;          // the element's bitmap, when it has one
    std::unique_ptr<IMAGE_INFO> image_info;  // static image: the record its image_data points to
    double value = 0.0;                      // the value the last update produced
    bool updated = false;                    // an update has produced a value
    std::vector<double> table_degrees;       // needle with a table: each row's direction
    double angle = 0.0;                      // needle: degrees clockwise from the bitmap's direction
    std::unique_ptr<char[]> text_buffer;     // string: max_string_length + 1 bytes, the record's `string`
    std::vector<const Bitmap*> pictures;     // icon: picture k is resource_id + 3 k
    int picture = -1;                        // icon: the picture to draw, -1 for none
    const Bitmap* mask = nullptr;            // sprite: resource_id + 3, placed at position
    double offset_x = 0.0;                   // slider: face pixels; sprite: texture pixels
    double offset_y = 0.0;                   // positive moves down
    double rotation = 0.0;                   // sprite: degrees, counter-clockwise on the screen
};

// Finds a bitmap resource of the gauge's module; sets error and returns null when it can't.
using BitmapLookup = std::function<const Bitmap*(uint32_t resource_id, std::string& error)>;
