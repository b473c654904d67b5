// Straight glides found, cut into samples of sink, binned and fitted by weighted least squares.
#include "flown_polar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "airspeed.h"
#include "frame/units.h"
#include "glider_motion.h"

namespace {

std::string formatted(const char* format, double value) {
    char text[48];
    // snprintf cuts the text at 47 characters and always ends it with a null.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double density_ratio_root(double pressure_altitude_m) {
    // The root of the standard density over sea-level density, below 1 at altitude and 1 at sea
    // level.
    return std::sqrt(standard_density_kg_m3(pressure_altitude_m) / SEA_LEVEL_DENSITY_KG_M3);
}

double indicated_kmh(const FlightMoment& moment) {
    // A negative indicated airspeed means the source gave none; it is derived from the true
    // airspeed at the standard density of the pressure altitude.
    if (moment.indicated_airspeed_kmh >= 0.0) return moment.indicated_airspeed_kmh;
    return indicated_airspeed(moment.true_airspeed_ms, standard_density_kg_m3(moment.pressure_altitude_m)) * KMH_PER_MS;
}

// The turn from one heading to the next, the short way round [-180, 180).
double turn_deg(double from_deg, double to_deg) {
    // Each fmod is followed by +360 so negative differences wrap too: from 350 to 10 gives 20,
    // from 10 to 350 gives -20.
    return std::fmod(std::fmod(to_deg - from_deg + 180.0, 360.0) + 360.0, 360.0) - 180.0;
}

// values is a copy, since nth_element reorders it; callers pass at least BIN_FEWEST_SAMPLES
// values.
double median(std::vector<double> values) {
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    // For an even count, the upper middle is averaged with the largest of the lower half: {1, 4,
    // 2, 3} gives (3 + 2) / 2 = 2.5.
    return (upper + *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle))) / 2.0;
}

// The straight line through (t, y) by least squares: its slope.
double slope(const std::vector<double>& t, const std::vector<double>& y) {
    double mean_t = 0.0, mean_y = 0.0;
    for (size_t i = 0; i < t.size(); ++i) mean_t += t[i], mean_y += y[i];
    mean_t /= double(t.size()), mean_y /= double(t.size());
    double tt = 0.0, ty = 0.0;
    for (size_t i = 0; i < t.size(); ++i) tt += (t[i] - mean_t) * (t[i] - mean_t), ty += (t[i] - mean_t) * (y[i] - mean_y);
    // The covariance over the variance of t, here the height's fall rate in m/s, negative when
    // sinking.
    return ty / tt;
}

// Solves the 3 x 3 system m x = r by Gaussian elimination with pivoting; false when singular.
bool solve3(double m[3][3], double r[3], double x[3]) {
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        // The pivot is the largest entry left in the column; the negated test also refuses a NaN
        // pivot.
        if (!(std::fabs(m[pivot][col]) > 1e-12)) return false;
        // m[col] and m[pivot] are arrays, so std::swap exchanges whole rows.
        std::swap(m[col], m[pivot]);
        std::swap(r[col], r[pivot]);
        for (int row = col + 1; row < 3; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (int k = col; k < 3; ++k) m[row][k] -= factor * m[col][k];
            r[row] -= factor * r[col];
        }
    }
    // Back substitution from the last row, each x[k] for k greater than row already known.
    for (int row = 2; row >= 0; --row) {
        double sum = r[row];
        for (int k = row + 1; k < 3; ++k) sum -= m[row][k] * x[k];
        x[row] = sum / m[row][row];
    }
    return true;
}

double bin_weight(const SpeedBin& bin) {
    const double spread = std::max(bin.spread_ms, BIN_SPREAD_FLOOR_MS);
    // More samples and a narrower spread weigh more: 4 samples at 0.1 m/s weigh 400, at a spread
    // of 0 (floored to 0.02) 10000.
    return bin.samples / (spread * spread);
}

// Fits sink = A v^2 + B v + C to the bins; false when they do not fix a parabola.
bool fit_parabola(const std::vector<SpeedBin>& bins, FlownPolar& fit) {
    // In hundreds of km/h, so that the sums stay of like size.
    double m[3][3] = {}, r[3] = {};
    for (const SpeedBin& bin : bins) {
        // u is in hundreds of km/h: 120 km/h is 1.2.
        const double u = bin.airspeed_kmh / 100.0, w = bin_weight(bin);
        const double row[3] = {u * u, u, 1.0};
        for (int i = 0; i < 3; ++i) {
            // The normal equations: the weighted sums of products of u², u and 1, and of each with
            // the sink.
            for (int k = 0; k < 3; ++k) m[i][k] += w * row[i] * row[k];
            r[i] += w * row[i] * bin.sink_ms;
        }
    }
    double x[3] = {};
    if (!solve3(m, r, x)) return false;
    // sink = x0 u² + x1 u + x2 with u = v / 100 gives A = x0 / 10⁴ and B = x1 / 100 for v in km/h.
    fit.A = x[0] / 1e4, fit.B = x[1] / 100.0, fit.C = x[2];
    double weighted = 0.0, weights = 0.0;
    for (const SpeedBin& bin : bins) {
        const double residual = bin.sink_ms - flown_sink_ms(fit, bin.airspeed_kmh);
        weighted += bin_weight(bin) * residual * residual;
        weights += bin_weight(bin);
    }
    const double n = double(bins.size());
    // The weighted mean square residual times n / (n - 3) for the three fitted coefficients; the
    // caller ensures at least FIT_FEWEST_BINS bins, so n - 3 is at least 1.
    fit.standard_error_ms = std::sqrt(weighted / weights * n / (n - 3.0));
    return true;
}

}  // namespace

std::vector<StraightGlide> straight_glides(const std::vector<FlightMoment>& moments) {
    std::vector<StraightGlide> glides;
    if (moments.empty()) return glides;
    // Moments within FLIGHT_EDGE_S of the first or last moment never count as gliding.
    const double from_s = moments.front().time_s + FLIGHT_EDGE_S, to_s = moments.back().time_s - FLIGHT_EDGE_S;
    std::optional<StraightGlide> open;
    double slowest_kmh = 0.0, fastest_kmh = 0.0;
    const auto close = [&] {
        // A glide shorter than GLIDE_SHORTEST_S is dropped.
        if (open && open->end_s - open->start_s >= GLIDE_SHORTEST_S) glides.push_back(*open);
        open.reset();
    };
    for (size_t i = 0; i < moments.size(); ++i) {
        const FlightMoment& moment = moments[i];
        const double kmh = indicated_kmh(moment);
        const bool gliding = moment.time_s >= from_s && moment.time_s <= to_s && !moment.circling && kmh > 0.0 &&
                             std::isfinite(kmh) && std::isfinite(moment.pressure_altitude_m);
        if (!gliding) {
            close();
            continue;
        }
        if (open) {
            // i - 1 is valid: an open glide always ends at the previous moment, since any moment
            // that is not gliding closes it.
            const FlightMoment& before = moments[i - 1];
            const double dt = moment.time_s - before.time_s;
            const bool straight =
                dt > 0.0 && dt <= GLIDE_GAP_MAX_S && std::fabs(turn_deg(before.heading_deg, moment.heading_deg)) / dt <
                                                         GLIDE_TURN_RATE_MAX_DEG_S;
            // The new speed is tested against the glide's range: 98 to 101 km/h with 104 spans 6
            // km/h and breaks it.
            const bool steady = std::max(fastest_kmh, kmh) - std::min(slowest_kmh, kmh) <= GLIDE_SPEED_SPREAD_MAX_KMH;
            if (straight && steady) {
                open->last = i, open->end_s = moment.time_s;
                slowest_kmh = std::min(slowest_kmh, kmh), fastest_kmh = std::max(fastest_kmh, kmh);
                continue;
            }
            close();
        }
        // The moment that broke a glide opens the next one.
        open = StraightGlide{i, i, moment.time_s, moment.time_s};
        slowest_kmh = fastest_kmh = kmh;
    }
    close();
    return glides;
}

std::vector<GlideSample> glide_samples(const std::vector<FlightMoment>& moments,
                                       const std::vector<StraightGlide>& glides) {
    std::vector<GlideSample> samples;
    std::vector<double> times, heights;
    for (const StraightGlide& glide : glides) {
        size_t start = glide.first;
        for (size_t end = start + 1; end <= glide.last; ++end) {
            // A piece grows until it spans GLIDE_PIECE_S; the last moment of one piece is the
            // first of the next, and a shorter tail is dropped.
            if (moments[end].time_s - moments[start].time_s < GLIDE_PIECE_S) continue;
            times.clear(), heights.clear();
            double kmh = 0.0, altitude_m = 0.0;
            for (size_t i = start; i <= end; ++i) {
                const FlightMoment& moment = moments[i];
                times.push_back(moment.time_s - moments[start].time_s);
                heights.push_back(energy_height_m(moment.pressure_altitude_m, moment.true_airspeed_ms));
                kmh += indicated_kmh(moment), altitude_m += moment.pressure_altitude_m;
            }
            const double count = double(end - start + 1);
            // At sea level the same indicated airspeed sinks slower by the density's root.
            samples.push_back({(moments[start].time_s + moments[end].time_s) / 2.0, kmh / count,
                               slope(times, heights) * density_ratio_root(altitude_m / count)});
            start = end;
        }
    }
    return samples;
}

std::vector<SpeedBin> speed_bins(const std::vector<GlideSample>& samples) {
    std::map<long, std::vector<const GlideSample*>> by_bin;
    // Speeds round to the nearest bin index: 97.4 km/h is index 19 (95), 97.6 is 20 (100);
    // std::map keeps the bins in rising speed.
    for (const GlideSample& sample : samples) by_bin[std::lround(sample.airspeed_kmh / SPEED_BIN_KMH)].push_back(&sample);
    std::vector<SpeedBin> bins;
    for (const auto& [index, members] : by_bin) {
        // Bins with fewer than BIN_FEWEST_SAMPLES samples are left out of the fit entirely.
        if (int(members.size()) < BIN_FEWEST_SAMPLES) continue;
        std::vector<double> speeds, sinks;
        for (const GlideSample* sample : members) speeds.push_back(sample->airspeed_kmh), sinks.push_back(sample->sink_ms);
        const double middle = median(sinks);
        std::vector<double> deviations;
        for (const double sink : sinks) deviations.push_back(std::fabs(sink - middle));
        // Medians let a few pieces in thermals or sink not pull a bin; 1.4826 times the median
        // absolute deviation matches the standard deviation for a normal spread.
        bins.push_back({median(speeds), middle, 1.4826 * median(deviations), int(members.size())});
    }
    return bins;
}

double flown_sink_ms(const FlownPolar& fit, double airspeed_kmh) {
    // Horner's form of A v² + B v + C.
    return (fit.A * airspeed_kmh + fit.B) * airspeed_kmh + fit.C;
}

FlownPolar fit_flown_polar(const std::vector<FlightMoment>& moments, const std::string& name, double mass_kg,
                           double wing_area_m2) {
    FlownPolar fit;
    fit.glides = straight_glides(moments);
    fit.samples = glide_samples(moments, fit.glides);
    fit.bins = speed_bins(fit.samples);
    // The bins are filled even when refused, so the printed text shows what was found.
    if (fit.glides.empty()) {
        fit.refusal = "no straight glide: nowhere does the glider fly without circling, turning under " +
                      formatted("%g", GLIDE_TURN_RATE_MAX_DEG_S) + " deg/s at a speed steady within " +
                      formatted("%g", GLIDE_SPEED_SPREAD_MAX_KMH) + " km/h for " + formatted("%g", GLIDE_SHORTEST_S) +
                      " s or more, away from the first and last minute";
        return fit;
    }
    if (int(fit.bins.size()) < FIT_FEWEST_BINS) {
        fit.refusal = "the straight glides give " + std::to_string(fit.bins.size()) + " speed" +
                      (fit.bins.size() == 1 ? "" : "s") + " (" + formatted("%g", SPEED_BIN_KMH) + " km/h bins of " +
                      std::to_string(BIN_FEWEST_SAMPLES) + " samples or more); a fit needs " +
                      std::to_string(FIT_FEWEST_BINS) + ": glide at more speeds";
        return fit;
    }
    // The bins come from an ordered map, so the first is the slowest and the last the fastest.
    const double slowest_kmh = fit.bins.front().airspeed_kmh, fastest_kmh = fit.bins.back().airspeed_kmh;
    if (fastest_kmh - slowest_kmh < FIT_NARROWEST_SPAN_KMH) {
        fit.refusal = "the glides' speeds span only " + formatted("%.0f", fastest_kmh - slowest_kmh) + " km/h (" +
                      formatted("%.0f", slowest_kmh) + " to " + formatted("%.0f", fastest_kmh) + "); a fit needs " +
                      formatted("%g", FIT_NARROWEST_SPAN_KMH) + ": glide slower and faster";
        return fit;
    }
    // A must be below 0 for sink to grow with speed both ways from best; the negated test also
    // refuses NaN.
    if (!fit_parabola(fit.bins, fit) || !(fit.A < 0.0)) {
        fit.refusal = "the bins' sinks do not curve down as a polar does (more sink the faster): no parabola fits them";
        return fit;
    }
    // Three points of the fit across the speeds flown, the polar line's form.
    const double speeds[3] = {std::round(slowest_kmh), std::round((slowest_kmh + fastest_kmh) / 2.0),
                              std::round(fastest_kmh)};
    // The fit's mass becomes the reference mass, with no ballast.
    fit.points = ThreePointPolar{mass_kg, 0.0, {}, wing_area_m2};
    for (int i = 0; i < 3; ++i)
        fit.points.points[i] = {speeds[i], std::round(flown_sink_ms(fit, speeds[i]) * 1000.0) / 1000.0};
    for (const PolarPoint& point : fit.points.points)
        if (!(point.sink_ms < 0.0)) {
            fit.refusal = "the fit climbs at " + formatted("%.0f", point.airspeed_kmh) + " km/h (" +
                          formatted("%+.2f", point.sink_ms) +
                          " m/s): the glides met more rising air than sinking (wave, ridge or thermals), and no polar "
                          "climbs";
            return fit;
        }
    // A non-empty problem from three_point_problem refuses the points.
    if (const std::string problem = three_point_problem(fit.points); !problem.empty()) {
        fit.refusal = "the fit gives no polar: " + problem;
        return fit;
    }
    fit.report = polar_report(name, fit.points, mass_kg);
    // The report is kept even when the flight computer refuses it, so the text can still print it.
    if (!fit.report.refusal.empty()) fit.refusal = "the flight computer would not take the fit (" + fit.report.refusal + ")";
    return fit;
}

std::string polar_line_text(const ThreePointPolar& p) {
    // The order of the polar file line: mass, ballast, the three points, wing area.
    std::string line = formatted("%g", p.reference_mass_kg) + ", " + formatted("%g", p.max_ballast_l);
    for (const PolarPoint& point : p.points)
        line += ", " + formatted("%g", point.airspeed_kmh) + ", " + formatted("%.3f", point.sink_ms);
    return line + ", " + formatted("%g", p.wing_area_m2);
}

std::string flown_polar_text(const FlownPolar& fit) {
    double glided_s = 0.0;
    // The glides' spans are summed, overlapping nothing since glides follow each other in time.
    for (const StraightGlide& glide : fit.glides) glided_s += glide.end_s - glide.start_s;
    std::string text = "  straight glides " + std::to_string(fit.glides.size()) + ", " + formatted("%.0f", glided_s) +
                       " s in all, " + std::to_string(fit.samples.size()) + " samples of sink\n";
    text += "  bins            indicated airspeed, median sink at sea level, spread, samples\n";
    for (const SpeedBin& bin : fit.bins)
        text += "    " + formatted("%5.1f", bin.airspeed_kmh) + " km/h  " + formatted("%6.3f", bin.sink_ms) + " m/s  +-" +
                formatted("%.3f", bin.spread_ms) + "  " + std::to_string(bin.samples) + "\n";
    // A refused fit prints only its glides and bins; the refusal itself is left to the caller.
    if (!fit.refusal.empty()) return text;
    text += "  fit             sink = " + formatted("%.4e", fit.A) + " v^2 + " + formatted("%.6f", fit.B) + " v " +
            (fit.C < 0 ? "- " : "+ ") + formatted("%.4f", std::fabs(fit.C)) + ", standard error " +
            formatted("%.3f", fit.standard_error_ms) + " m/s\n";
    text += "  polar line      " + polar_line_text(fit.points) + "\n";
    return text + polar_report_text(fit.report);
}
