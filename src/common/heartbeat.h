#pragma once

#include <functional>

namespace corvilan {

/// While it lives, keepAlive calls `turn` about twenty times a second. The turn may throw Interrupted.
class Heartbeat {
public:
    explicit Heartbeat(std::function<void()> turn);
    ~Heartbeat();
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;
};

/// Looks at the clock and gives the event loop a turn if one is due. For loops whose steps are slow.
void keepAliveNow();

namespace detail {
inline constexpr int stepsBetweenClockReadings = 128;
inline int stepsUntilClockReading = stepsBetweenClockReadings;
}  // namespace detail

/// Cheap enough for each step of a long loop. The readers, writers and sorters call it themselves.
inline void keepAlive() {
    if (--detail::stepsUntilClockReading == 0) keepAliveNow();
}

}  // namespace corvilan
