#pragma once

#include <cstdint>

namespace corvilan::mapping {

/// Degrees; north and east are positive.
struct Position {
    double latitude;
    double longitude;
};

/// Along the great circle of a sphere of radius 6371 km, by the law of cosines. A half goes to the even neighbour.
std::int64_t kilometresBetween(Position a, Position b);

}  // namespace corvilan::mapping
