#include "mapping/great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numbers.h"

namespace corvilan::mapping {
namespace {

constexpr double earthRadius = 6371;
constexpr double radiansPerDegree = 3.14159265358979 / 180;

double byLawOfCosines(Position a, Position b) {
    const double aFromPole = (90 - a.latitude) * radiansPerDegree;
    const double bFromPole = (90 - b.latitude) * radiansPerDegree;
    const double apart = (a.longitude - b.longitude) * radiansPerDegree;
    const double cosine =
        std::cos(aFromPole) * std::cos(bFromPole) + std::sin(bFromPole) * std::sin(aFromPole) * std::cos(apart);
    return earthRadius * std::acos(std::clamp(cosine, -1.0, 1.0));
}

/// The coefficients come by rising power.
constexpr double polynomial(double x, double constant, auto... higher) {
    if constexpr (sizeof...(higher) == 0) {
        return constant;
    } else {
        return constant + x * polynomial(x, higher...);
    }
}

/// For -360 to 360 degrees, within 2e-13: the sine series of an angle that is folded into -90 to 90.
double quickCosine(double degrees) {
    const double x = (std::abs(std::abs(degrees) - 180) - 90) * radiansPerDegree;
    return x * polynomial(x * x, 1, -1.0 / 6, 1.0 / 120, -1.0 / 5'040, 1.0 / 362'880, -1.0 / 39'916'800,
                          1.0 / 6'227'020'800, -1.0 / 1'307'674'368'000, 1.0 / 355'687'428'096'000);
}

/// Within 3e-8 radians (Abramowitz and Stegun, 4.4.46).
double quickArcCosine(double cosine) {
    constexpr double rightAngle = std::numbers::pi / 2;
    const double x = std::min(std::abs(cosine), 1.0);
    const double acute = std::sqrt(1 - x) * polynomial(x, 1.5707963050, -0.2145988016, 0.0889789874, -0.0501743046,
                                                       0.0308918810, -0.0170881256, 0.0066700901, -0.0012624911);
    return rightAngle - std::copysign(rightAngle - acute, cosine);
}

/// Wherever the rounding of a distance is at stake, this is within a metre of the law of cosines.
double estimate(Position a, Position b) {
    const double ofDifference = quickCosine(a.latitude - b.latitude);
    const double ofSum = quickCosine(a.latitude + b.latitude);
    const double cosine = (ofDifference - ofSum + (ofDifference + ofSum) * quickCosine(a.longitude - b.longitude)) / 2;
    return earthRadius * quickArcCosine(cosine);
}

bool isOnTheMap(Position place) { return std::abs(place.latitude) <= 90 && std::abs(place.longitude) <= 180; }

}  // namespace

// The library's trigonometry is slow, so it decides only where the estimate leaves the whole kilometre in doubt.
std::int64_t kilometresBetween(Position a, Position b) {
    if (isOnTheMap(a) && isOnTheMap(b)) {
        const double estimated = estimate(a, b);
        const std::int64_t nearest = std::lrint(estimated);
        if (std::abs(estimated - static_cast<double>(nearest)) < 0.499) return nearest;
    }
    return roundToInteger(byLawOfCosines(a, b));
}

}  // namespace corvilan::mapping
