// The moments' names placed inside their bands.
#include "moment_labels.h"

#include <algorithm>

std::vector<std::optional<double>> moment_name_xs(const std::vector<MomentBand>& bands, double names_end_x) {
    std::vector<std::optional<double>> xs;
    xs.reserve(bands.size());
    for (const MomentBand& band : bands) {
        const bool last = &band == &bands.back();
        const double band_end_x = band.to_x - MOMENT_NAME_PAD;
        const double room_end_x = last ? std::max(band_end_x, names_end_x) : band_end_x;
        const double x = band.from_x + MOMENT_NAME_PAD;
        if (band.to_x > band.from_x && x + band.name_width <= room_end_x) xs.emplace_back(x);
        else xs.emplace_back(std::nullopt);
    }
    return xs;
}
