// Reading the variometer's settings from the flight computer's settings file.
#pragma once

#include "vario_sampler.h"

// Takes damping, scale and compensation from their lines of the settings file at path
// (SETTINGS_FILE_NAME in the working directory, for the gauge), but only when the
// power line holds a '1' (the computer is on); otherwise the settings stay as they are. A
// missing file is created empty; one that cannot be opened even then changes nothing.
// A file that ends early leaves each missing line parsed from the last line read. The
// values are stored as read; the sampler copes with a damping it has no window for.
void read_vario_settings_file(const char* path, VarioSettings& settings);
