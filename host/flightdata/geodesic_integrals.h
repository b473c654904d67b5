// The integrals along a geodesic of the WGS84 ellipsoid, on its auxiliary sphere, for our
// own geodesic solver (builtin_geodesic.cpp). Where Karney's paper ("Algorithms for
// geodesics", J. Geodesy 87, 2013) expands them in series of the third flattening, we
// take the integrands' Fourier coefficients numerically from samples over a half turn:
// the integrands are smooth, even and of period π, and their coefficients fall by a factor
// of about 600 from one to the next, so the integrals are exact to rounding.
#pragma once

#include <array>

namespace flightdata {

namespace wgs84 {
constexpr double EQUATORIAL_RADIUS_M = 6378137.0;
constexpr double FLATTENING = 1.0 / 298.257223563;
constexpr double ONE_MINUS_F = 1.0 - FLATTENING;
constexpr double E2 = FLATTENING * (2.0 - FLATTENING);    // first eccentricity squared
constexpr double EP2 = E2 / (ONE_MINUS_F * ONE_MINUS_F);  // second eccentricity squared
constexpr double POLAR_RADIUS_M = EQUATORIAL_RADIUS_M * ONE_MINUS_F;
}  // namespace wgs84

// ∫₀^σ g(σ') dσ' = mean · (σ + Σ sine[l] · sin 2lσ) for an even integrand g of period π.
struct IntegralSeries {
    static constexpr int TERMS = 10;
    double mean = 1.0;
    std::array<double, TERMS + 1> sine{};  // sine[0] unused

    // Σ sine[l] · sin 2lσ, from sin σ and cos σ.
    double harmonics(double sin_sigma, double cos_sigma) const;
};

// The three integrals of a geodesic whose k² = e'² cos² α0 (α0 its azimuth at the equator):
//   distance   s / b = ∫ √(1 + k² sin² σ) dσ
//   reduced    ∫ 1 / √(1 + k² sin² σ) dσ (with the distance, the reduced length)
//   longitude  λ = ω − f sin α0 ∫ (2 − f) / (1 + (1 − f) √(1 + k² sin² σ)) dσ
struct GeodesicIntegrals {
    IntegralSeries distance, reduced, longitude;
};

GeodesicIntegrals geodesic_integrals(double k2);

// Distance and reduced length between σ1 and σ2, in units of the polar radius b; dn is
// √(1 + k² sin² σ) at each end.
struct Lengths {
    double distance_b = 0.0;
    double reduced_b = 0.0;
};

Lengths lengths(const GeodesicIntegrals& integrals, double sig12, double ssig1, double csig1, double dn1, double ssig2,
                double csig2, double dn2);

}  // namespace flightdata
