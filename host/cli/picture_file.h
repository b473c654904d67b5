// The picture a command writes: its format from the file's name, PNG (.png) or JPEG
// (.jpg, .jpeg); any other name is refused before anything is drawn.
#pragma once

#include <cairo.h>

#include <CLI/CLI.hpp>
#include <filesystem>

// A name ending in .png, .jpg or .jpeg.
CLI::Validator picture_file_name();
// Writes the image in the format its name asks for. Throws std::runtime_error naming
// the file when it cannot.
void write_picture(cairo_surface_t* image, const std::filesystem::path& path);
