// Geodesics on the WGS84 ellipsoid solved on the auxiliary sphere, as Karney lays the
// problem out ("Algorithms for geodesics", J. Geodesy 87, 2013): a geodesic is a great
// circle there, and distance and longitude are integrals along it (geodesic_integrals.h).
// The inverse problem finds the starting azimuth by Newton's method on the longitude,
// kept within a bracket and finished by bisection where Newton's steps do not converge.
#include "host/flightdata/builtin_geodesic.h"

#include "host/flightdata/geodesic_integrals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace flightdata {
namespace {

using namespace wgs84;

constexpr double DEGREE = std::numbers::pi / 180.0;
constexpr double EPSILON = std::numeric_limits<double>::epsilon();
const double TINY = std::sqrt(std::numeric_limits<double>::min());

double squared(double x) { return x * x; }

void normalize(double& sine, double& cosine) {
    double r = std::hypot(sine, cosine);
    sine /= r;
    cosine /= r;
}

// Angles near zero rounded so that tiny ones become zero rather than denormal.
double round_angle(double x) {
    constexpr double z = 1.0 / 16.0;
    double y = std::fabs(x);
    y = y < z ? z - (z - y) : y;
    return std::copysign(y, x);
}

// A latitude beyond the poles is no latitude: NaN, as GeographicLib takes it.
double checked_latitude(double latitude_deg) {
    return std::fabs(latitude_deg) > 90.0 ? std::numeric_limits<double>::quiet_NaN() : latitude_deg;
}

double normalized_angle_deg(double x) {
    double y = std::remainder(x, 360.0);
    return std::fabs(y) == 180.0 ? std::copysign(180.0, x) : y;
}

// Sine and cosine of an angle in degrees, exact at multiples of 90.
void sincos_deg(double x, double& sine, double& cosine) {
    int quadrant = 0;
    double r = std::remquo(x, 90.0, &quadrant) * DEGREE;
    double s = std::sin(r), c = std::cos(r);
    switch (static_cast<unsigned>(quadrant) & 3U) {
        case 0U: sine = s; cosine = c; break;
        case 1U: sine = c; cosine = -s; break;
        case 2U: sine = -s; cosine = -c; break;
        default: sine = -c; cosine = s; break;
    }
    if (x != 0.0) {
        sine += 0.0;  // no negative zeros
        cosine += 0.0;
    }
}

double atan2_deg(double y, double x) { return std::atan2(y, x) / DEGREE; }


double k_squared(double calp0) { return EP2 * squared(calp0); }

// The longitude a geodesic from (β1, α1) reaches at latitude β2, less the longitude sought.
struct LongitudeMiss {
    double miss_rad = 0.0;
    double derivative = 0.0;  // of the miss by α1
    double salp2 = 0.0, calp2 = 0.0;
    double sig12 = 0.0, ssig1 = 0.0, csig1 = 0.0, ssig2 = 0.0, csig2 = 0.0;
    double k2 = 0.0;
};

LongitudeMiss longitude_miss(double sbet1, double cbet1, double dn1, double sbet2, double cbet2, double dn2, double salp1,
                             double calp1, double slam120, double clam120) {
    LongitudeMiss out;
    if (sbet1 == 0.0 && calp1 == 0.0) calp1 = -TINY;  // leaving the equator due east: bend it off
    double salp0 = salp1 * cbet1;
    double calp0 = std::hypot(calp1, salp1 * sbet1);
    double ssig1 = sbet1, somg1 = salp0 * sbet1;
    double csig1 = calp1 * cbet1, comg1 = csig1;
    normalize(ssig1, csig1);
    // α2 from Clairaut's relation, with cos α2 taken the accurate way for the case at hand.
    double salp2 = cbet2 != cbet1 ? salp0 / cbet2 : salp1;
    double calp2 = cbet2 != cbet1 || std::fabs(sbet2) != -sbet1
                       ? std::sqrt(squared(calp1 * cbet1) + (cbet1 < -sbet1 ? (cbet2 - cbet1) * (cbet1 + cbet2)
                                                                            : (sbet1 - sbet2) * (sbet1 + sbet2))) /
                             cbet2
                       : std::fabs(calp1);
    double ssig2 = sbet2, somg2 = salp0 * sbet2;
    double csig2 = calp2 * cbet2, comg2 = csig2;
    normalize(ssig2, csig2);
    double sig12 = std::atan2(std::max(0.0, csig1 * ssig2 - ssig1 * csig2), csig1 * csig2 + ssig1 * ssig2);
    double somg12 = std::max(0.0, comg1 * somg2 - somg1 * comg2);
    double comg12 = comg1 * comg2 + somg1 * somg2;
    double eta = std::atan2(somg12 * clam120 - comg12 * slam120, comg12 * clam120 + somg12 * slam120);
    double k2 = k_squared(calp0);
    GeodesicIntegrals series = geodesic_integrals(k2);
    double domg12 = -FLATTENING * salp0 * series.longitude.mean *
                    (sig12 + series.longitude.harmonics(ssig2, csig2) - series.longitude.harmonics(ssig1, csig1));
    out.miss_rad = eta + domg12;
    if (calp2 == 0.0) {
        out.derivative = -2.0 * ONE_MINUS_F * dn1 / sbet1;
    } else {
        Lengths l = lengths(series, sig12, ssig1, csig1, dn1, ssig2, csig2, dn2);
        out.derivative = l.reduced_b * ONE_MINUS_F / (calp2 * cbet2);
    }
    out.salp2 = salp2;
    out.calp2 = calp2;
    out.sig12 = sig12;
    out.ssig1 = ssig1;
    out.csig1 = csig1;
    out.ssig2 = ssig2;
    out.csig2 = csig2;
    out.k2 = k2;
    return out;
}

// A first azimuth from the sphere whose longitudes are stretched by the mean latitude's factor.
void starting_azimuth(double sbet1, double cbet1, double sbet2, double cbet2, double lam12, double slam12,
                      double clam12, double& salp1, double& calp1) {
    double sbet12 = sbet2 * cbet1 - cbet2 * sbet1;   // sin(β2 − β1)
    double cbet12 = cbet2 * cbet1 + sbet2 * sbet1;   // cos(β2 − β1)
    double sbet12a = sbet2 * cbet1 + cbet2 * sbet1;  // sin(β2 + β1)
    bool short_line = cbet12 >= 0.0 && sbet12 < 0.5 && cbet2 * lam12 < 0.5;
    double somg12 = slam12, comg12 = clam12;
    if (short_line) {
        double sbetm2 = squared(sbet1 + sbet2);
        sbetm2 /= sbetm2 + squared(cbet1 + cbet2);
        double omg12 = lam12 / (ONE_MINUS_F * std::sqrt(1.0 + EP2 * sbetm2));
        somg12 = std::sin(omg12);
        comg12 = std::cos(omg12);
    }
    salp1 = cbet2 * somg12;
    calp1 = comg12 >= 0.0 ? sbet12 + cbet2 * sbet1 * squared(somg12) / (1.0 + comg12)
                          : sbet12a - cbet2 * sbet1 * squared(somg12) / (1.0 - comg12);
    normalize(salp1, calp1);
}

struct ReducedLatitude {
    double sine = 0.0, cosine = 1.0, dn = 1.0;
};

ReducedLatitude reduced_latitude(double latitude_deg) {
    ReducedLatitude beta;
    sincos_deg(latitude_deg, beta.sine, beta.cosine);
    beta.sine *= ONE_MINUS_F;
    normalize(beta.sine, beta.cosine);
    beta.cosine = std::max(TINY, beta.cosine);
    beta.dn = std::sqrt(1.0 + EP2 * squared(beta.sine));
    return beta;
}

}  // namespace

GeodesicEnd builtin_geodesic_direct(GeoPosition from, double bearing_deg, double distance_m) {
    ReducedLatitude beta1 = reduced_latitude(round_angle(checked_latitude(from.latitude_deg)));
    double sbet1 = beta1.sine, cbet1 = beta1.cosine;
    double salp1 = 0.0, calp1 = 1.0;
    sincos_deg(round_angle(normalized_angle_deg(bearing_deg)), salp1, calp1);
    double salp0 = salp1 * cbet1;
    double calp0 = std::hypot(calp1, salp1 * sbet1);
    double ssig1 = sbet1, somg1 = salp0 * sbet1;
    double csig1 = sbet1 != 0.0 || calp1 != 0.0 ? cbet1 * calp1 : 1.0;
    double comg1 = csig1;
    normalize(ssig1, csig1);
    double k2 = k_squared(calp0);
    GeodesicIntegrals series = geodesic_integrals(k2);

    // σ12 from the distance: solve mean · (σ12 + B(σ1 + σ12) − B(σ1)) = s12 / b by Newton's method.
    double b11 = series.distance.harmonics(ssig1, csig1);
    double tau12 = distance_m / (POLAR_RADIUS_M * series.distance.mean);
    double sig12 = tau12;
    for (int step = 0; step < 20; ++step) {
        double ssig2 = ssig1 * std::cos(sig12) + csig1 * std::sin(sig12);
        double csig2 = csig1 * std::cos(sig12) - ssig1 * std::sin(sig12);
        double miss = sig12 + series.distance.harmonics(ssig2, csig2) - b11 - tau12;
        double slope = std::sqrt(1.0 + k2 * squared(ssig2)) / series.distance.mean;
        double change = miss / slope;
        sig12 -= change;
        if (!(std::fabs(change) > 4.0 * EPSILON * std::max(1.0, std::fabs(sig12)))) break;  // converged to rounding
    }
    double ssig12 = std::sin(sig12), csig12 = std::cos(sig12);
    double ssig2 = ssig1 * csig12 + csig1 * ssig12;
    double csig2 = csig1 * csig12 - ssig1 * ssig12;

    double sbet2 = calp0 * ssig2;
    double cbet2 = std::hypot(salp0, calp0 * csig2);
    if (cbet2 == 0.0) cbet2 = csig2 = TINY;  // at a pole
    double salp2 = salp0, calp2 = calp0 * csig2;
    double somg2 = salp0 * ssig2, comg2 = csig2;
    double omg12 = std::atan2(somg2 * comg1 - comg2 * somg1, comg2 * comg1 + somg2 * somg1);
    double lam12 = omg12 - FLATTENING * salp0 * series.longitude.mean *
                               (sig12 + series.longitude.harmonics(ssig2, csig2) - series.longitude.harmonics(ssig1, csig1));
    GeodesicEnd end;
    end.position.latitude_deg = atan2_deg(sbet2, ONE_MINUS_F * cbet2);
    end.position.longitude_deg =
        normalized_angle_deg(normalized_angle_deg(from.longitude_deg) + normalized_angle_deg(lam12 / DEGREE));
    end.final_bearing_deg = normalized_bearing_deg(atan2_deg(salp2, calp2));
    return end;
}

GeodesicLine builtin_geodesic_inverse(GeoPosition from, GeoPosition to) {
    double lon12 = normalized_angle_deg(normalized_angle_deg(to.longitude_deg) - normalized_angle_deg(from.longitude_deg));
    // Bring the problem to lon12 in [0, 180], lat1 <= 0 and |lat2| <= |lat1|, and undo it at the end.
    double lonsign = std::signbit(lon12) ? -1.0 : 1.0;
    lon12 *= lonsign;
    double lam12 = lon12 * DEGREE;
    double slam12 = 0.0, clam12 = 1.0;
    sincos_deg(lon12, slam12, clam12);
    double lat1 = round_angle(checked_latitude(from.latitude_deg)), lat2 = round_angle(checked_latitude(to.latitude_deg));
    double swapp = std::fabs(lat1) < std::fabs(lat2) ? -1.0 : 1.0;
    if (swapp < 0.0) {
        lonsign = -lonsign;
        std::swap(lat1, lat2);
    }
    double latsign = std::signbit(lat1) ? 1.0 : -1.0;
    lat1 *= latsign;
    lat2 *= latsign;

    ReducedLatitude beta1 = reduced_latitude(lat1), beta2 = reduced_latitude(lat2);
    double sbet1 = beta1.sine, cbet1 = beta1.cosine, sbet2 = beta2.sine, cbet2 = beta2.cosine;
    // Equal latitudes (or opposite) stay exactly so after the rounding above.
    if (cbet1 < -sbet1) {
        if (cbet2 == cbet1) sbet2 = std::copysign(sbet1, sbet2);
    } else if (std::fabs(sbet2) == -sbet1) {
        cbet2 = cbet1;
    }
    double dn1 = std::sqrt(1.0 + EP2 * squared(sbet1));
    double dn2 = std::sqrt(1.0 + EP2 * squared(sbet2));

    double salp1 = 0.0, calp1 = 1.0, salp2 = 0.0, calp2 = 1.0;
    double distance_b = 0.0;
    bool meridian = lat1 == -90.0 || slam12 == 0.0;
    if (meridian) {
        // Along a meridian (over a pole when lon12 is 180).
        calp1 = clam12;
        salp1 = slam12;
        calp2 = 1.0;
        salp2 = 0.0;
        double ssig1 = sbet1, csig1 = calp1 * cbet1;
        double ssig2 = sbet2, csig2 = calp2 * cbet2;
        double sig12 = std::atan2(std::max(0.0, csig1 * ssig2 - ssig1 * csig2), csig1 * csig2 + ssig1 * ssig2);
        GeodesicIntegrals series = geodesic_integrals(EP2);
        Lengths l = lengths(series, sig12, ssig1, csig1, dn1, ssig2, csig2, dn2);
        if (sig12 < 1.0 || l.reduced_b >= 0.0) {
            distance_b = sig12 < 3.0 * TINY ? 0.0 : l.distance_b;
        } else {
            meridian = false;  // beyond the conjugate point: a shorter line leaves the meridian
        }
    }
    if (!meridian) {
        if (sbet1 == 0.0 && lam12 <= ONE_MINUS_F * std::numbers::pi) {
            // Along the equator.
            calp1 = calp2 = 0.0;
            salp1 = salp2 = 1.0;
            distance_b = EQUATORIAL_RADIUS_M * lam12 / POLAR_RADIUS_M;
        } else {
            starting_azimuth(sbet1, cbet1, sbet2, cbet2, lam12, slam12, clam12, salp1, calp1);
            // The longitude reached grows with α1 in [0, π]: keep the root between a and b.
            double salp1a = TINY, calp1a = 1.0, salp1b = TINY, calp1b = -1.0;
            constexpr int NEWTON_STEPS = 20, ALL_STEPS = NEWTON_STEPS + std::numeric_limits<double>::digits + 10;
            bool tripn = false, tripb = false;
            LongitudeMiss miss;
            for (int step = 0; step < ALL_STEPS; ++step) {
                miss = longitude_miss(sbet1, cbet1, dn1, sbet2, cbet2, dn2, salp1, calp1, slam12, clam12);
                double v = miss.miss_rad;
                if (tripb || !(std::fabs(v) >= (tripn ? 8.0 : 1.0) * EPSILON)) break;
                if (v > 0.0 && (step > NEWTON_STEPS || calp1 / salp1 > calp1b / salp1b)) {
                    salp1b = salp1;
                    calp1b = calp1;
                } else if (v < 0.0 && (step > NEWTON_STEPS || calp1 / salp1 < calp1a / salp1a)) {
                    salp1a = salp1;
                    calp1a = calp1;
                }
                if (step < NEWTON_STEPS && miss.derivative > 0.0) {
                    double dalp1 = -v / miss.derivative;
                    if (std::fabs(dalp1) < std::numbers::pi) {
                        double sdalp1 = std::sin(dalp1), cdalp1 = std::cos(dalp1);
                        double nsalp1 = salp1 * cdalp1 + calp1 * sdalp1;
                        if (nsalp1 > 0.0) {
                            calp1 = calp1 * cdalp1 - salp1 * sdalp1;
                            salp1 = nsalp1;
                            normalize(salp1, calp1);
                            tripn = std::fabs(v) <= 16.0 * EPSILON;
                            continue;
                        }
                    }
                }
                // Bisection between the bounds.
                salp1 = (salp1a + salp1b) / 2.0;
                calp1 = (calp1a + calp1b) / 2.0;
                normalize(salp1, calp1);
                tripn = false;
                tripb = std::fabs(salp1a - salp1) + (calp1a - calp1) < EPSILON ||
                        std::fabs(salp1 - salp1b) + (calp1 - calp1b) < EPSILON;
            }
            GeodesicIntegrals series = geodesic_integrals(miss.k2);
            double m_dn1 = std::sqrt(1.0 + miss.k2 * squared(miss.ssig1));
            double m_dn2 = std::sqrt(1.0 + miss.k2 * squared(miss.ssig2));
            distance_b = lengths(series, miss.sig12, miss.ssig1, miss.csig1, m_dn1, miss.ssig2, miss.csig2, m_dn2).distance_b;
            salp2 = miss.salp2;
            calp2 = miss.calp2;
        }
    }

    if (swapp < 0.0) {
        std::swap(salp1, salp2);
        std::swap(calp1, calp2);
    }
    salp1 *= swapp * lonsign;
    calp1 *= swapp * latsign;
    salp2 *= swapp * lonsign;
    calp2 *= swapp * latsign;
    GeodesicLine line;
    line.distance_m = POLAR_RADIUS_M * distance_b;
    line.initial_bearing_deg = normalized_bearing_deg(atan2_deg(salp1, calp1));
    line.final_bearing_deg = normalized_bearing_deg(atan2_deg(salp2, calp2));
    return line;
}

}  // namespace flightdata
