// The geodesic's integrals as Fourier series fitted to samples of their integrands.
#include "host/flightdata/geodesic_integrals.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace flightdata {
namespace {

constexpr int TERMS = IntegralSeries::TERMS;
constexpr int SAMPLES = 32;  // over a half turn: exact for the first SAMPLES / 2 - 1 harmonics

struct CosineTable {
    std::array<double, SAMPLES> sin2{};                       // sin² σ_j
    std::array<std::array<double, SAMPLES>, TERMS + 1> cos{};  // cos 2lσ_j
};

const CosineTable& cosine_table() {
    static const CosineTable table = [] {
        CosineTable t;
        for (int j = 0; j < SAMPLES; ++j) {
            double sigma = std::numbers::pi * j / SAMPLES;
            double sine = std::sin(sigma);
            t.sin2[static_cast<std::size_t>(j)] = sine * sine;
            for (int l = 0; l <= TERMS; ++l)
                t.cos[static_cast<std::size_t>(l)][static_cast<std::size_t>(j)] = std::cos(2.0 * l * sigma);
        }
        return t;
    }();
    return table;
}

IntegralSeries fitted_series(const std::array<double, SAMPLES>& samples) {
    const CosineTable& table = cosine_table();
    IntegralSeries series;
    double sum = 0.0;
    for (double value : samples) sum += value;
    series.mean = sum / SAMPLES;
    for (std::size_t l = 1; l <= TERMS; ++l) {
        double a = 0.0;
        for (std::size_t j = 0; j < SAMPLES; ++j) a += samples[j] * table.cos[l][j];
        a *= 2.0 / SAMPLES;  // the cosine coefficient; its integral is a / 2l · sin 2lσ
        series.sine[l] = a / (2.0 * static_cast<double>(l) * series.mean);
    }
    return series;
}

}  // namespace

double IntegralSeries::harmonics(double sin_sigma, double cos_sigma) const {
    // Clenshaw's sum with θ = 2σ: b_l = c_l + 2 cos θ b_{l+1} − b_{l+2}, the sum b_1 sin θ.
    double two_cos_2sigma = 2.0 * (cos_sigma - sin_sigma) * (cos_sigma + sin_sigma);
    double b0 = 0.0, b1 = 0.0;
    for (int l = TERMS; l >= 1; --l) {
        double b = two_cos_2sigma * b0 - b1 + sine[static_cast<std::size_t>(l)];
        b1 = b0;
        b0 = b;
    }
    return 2.0 * sin_sigma * cos_sigma * b0;
}

GeodesicIntegrals geodesic_integrals(double k2) {
    const CosineTable& table = cosine_table();
    std::array<double, SAMPLES> distance{}, reduced{}, longitude{};
    for (std::size_t j = 0; j < SAMPLES; ++j) {
        double root = std::sqrt(1.0 + k2 * table.sin2[j]);
        distance[j] = root;
        reduced[j] = 1.0 / root;
        longitude[j] = (2.0 - wgs84::FLATTENING) / (1.0 + wgs84::ONE_MINUS_F * root);
    }
    return {fitted_series(distance), fitted_series(reduced), fitted_series(longitude)};
}

Lengths lengths(const GeodesicIntegrals& integrals, double sig12, double ssig1, double csig1, double dn1, double ssig2,
                double csig2, double dn2) {
    double b1 = integrals.distance.harmonics(ssig2, csig2) - integrals.distance.harmonics(ssig1, csig1);
    double b2 = integrals.reduced.harmonics(ssig2, csig2) - integrals.reduced.harmonics(ssig1, csig1);
    Lengths out;
    out.distance_b = integrals.distance.mean * (sig12 + b1);
    double j12 = (integrals.distance.mean - integrals.reduced.mean) * sig12 +
                 (integrals.distance.mean * b1 - integrals.reduced.mean * b2);
    out.reduced_b = dn2 * (csig1 * ssig2) - dn1 * (ssig1 * csig2) - csig1 * csig2 * j12;
    return out;
}

}  // namespace flightdata
