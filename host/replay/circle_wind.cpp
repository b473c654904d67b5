// The algebraic circle fit (x² + y² + D x + E y + F = 0 in the least squares), about
// the points' mean so that the sums stay small.
#include "circle_wind.h"

#include <algorithm>
#include <cmath>

#include "frame/units.h"

std::optional<CircleFit> fit_circle(std::span<const GroundVector> points) {
    if (points.size() < 3) return std::nullopt;
    GroundVector mean;
    for (const GroundVector& p : points) mean = mean + p;
    mean = mean * (1.0 / double(points.size()));
    // The normal equations of u D + v E + F = -(u² + v²), in the points about their mean.
    double suu = 0, suv = 0, svv = 0, su = 0, sv = 0, n = 0, suz = 0, svz = 0, sz = 0;
    for (const GroundVector& p : points) {
        const double u = p.east - mean.east, v = p.north - mean.north, z = -(u * u + v * v);
        suu += u * u, suv += u * v, svv += v * v, su += u, sv += v, n += 1;
        suz += u * z, svz += v * z, sz += z;
    }
    // Solve [[suu suv su] [suv svv sv] [su sv n]] [D E F] = [suz svz sz] by Cramer's rule.
    auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double det = det3(suu, suv, su, suv, svv, sv, su, sv, n);
    if (std::abs(det) < 1e-9 * std::max(1.0, suu * svv * n)) return std::nullopt;
    const double d = det3(suz, suv, su, svz, svv, sv, sz, sv, n) / det;
    const double e = det3(suu, suz, su, suv, svz, sv, su, sz, n) / det;
    const double f = det3(suu, suv, suz, suv, svv, svz, su, sv, sz) / det;
    const double cu = -d / 2, cv = -e / 2;
    const double r2 = cu * cu + cv * cv - f;
    if (!(r2 > 0.0)) return std::nullopt;
    CircleFit fit;
    fit.centre = {cu + mean.east, cv + mean.north};
    fit.radius = std::sqrt(r2);
    double squares = 0.0;
    for (const GroundVector& p : points) {
        const double off = length(p - fit.centre) - fit.radius;
        squares += off * off;
    }
    fit.rms_residual = std::sqrt(squares / double(points.size()));
    return fit;
}

double circle_quality(const CircleFit& fit) {
    if (fit.radius <= 0.0) return 0.0;
    return std::clamp(1.0 - fit.rms_residual / (0.1 * fit.radius), 0.0, 1.0);
}

double wind_from_deg(GroundVector velocity_ms) {
    if (length(velocity_ms) == 0.0) return 0.0;
    return std::fmod(bearing_deg(velocity_ms) + 180.0, 360.0);
}

double wind_kmh(GroundVector velocity_ms) { return length(velocity_ms) * KMH_PER_MS; }
