// Where the flight chart names the pilot's moments above its strips: a name is written
// inside its own moment's band or not at all, so that names never run into each other
// on a long flight of many short climbs; the band's colour and the chart's key still
// tell the moment. Pure: bands and text widths in, places out.
#pragma once

#include <optional>
#include <vector>

// A moment's band across the chart and the width of its name, in pixels.
struct MomentBand {
    double from_x;
    double to_x;
    double name_width;
};

// Room kept between a name and its band's edges, so two names are never closer than twice this.
constexpr double MOMENT_NAME_PAD = 3.0;

// For each band, the x where its name starts (at the band's left edge, after the pad),
// or nothing where the name and a pad either side do not fit in the band. The last band
// has no neighbour on its right: its name may reach on to names_end_x (the picture's
// margin right of the plot), so that a flight's last few seconds keep theirs.
std::vector<std::optional<double>> moment_name_xs(const std::vector<MomentBand>& bands, double names_end_x);
