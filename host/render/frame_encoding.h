// Encoding a drawn image for the screen (JPEG, fast) and for keeping (PNG, lossless).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

// The quality the live view sends: the LCD's small text stays sharp at this level.
constexpr int LIVE_JPEG_QUALITY = 90;

// JPEG of an ARGB32 image with libjpeg-turbo; alpha is dropped. Throws std::runtime_error
// when the library refuses.
std::vector<uint8_t> encode_jpeg(cairo_surface_t* image, int quality);

// PNG of the image, as Cairo writes it. Throws std::runtime_error when Cairo refuses.
std::vector<uint8_t> encode_png(cairo_surface_t* image);
