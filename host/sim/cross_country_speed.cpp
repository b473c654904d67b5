// The cross-country speed from the polar and the climb.
#include "cross_country_speed.h"

double cross_country_speed_kmh(const GliderPolar& polar, double maccready_ms, double climb_ms) {
    if (climb_ms <= 0.0) return 0.0;
    const double glide_kmh = speed_to_fly_kmh(polar, maccready_ms, 0.0);
    // The share of the time gliding: each metre lost at w takes 1/Wc of climbing back.
    return glide_kmh * climb_ms / (climb_ms - polar_sink_ms(polar, glide_kmh));
}
