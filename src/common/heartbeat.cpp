/*
 * Gives one shared callback its turns, each due 50 milliseconds after the last one ended, so a
 * slow turn is not followed at once by another.
 */
#include "common/heartbeat.h"

#include <chrono>

namespace corvilan {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto interval = std::chrono::milliseconds(50);

std::function<void()> currentTurn;
Clock::time_point nextTurn;

}  // namespace

Heartbeat::Heartbeat(std::function<void()> turn) {
    currentTurn = std::move(turn);
    nextTurn = Clock::now() + interval;
}

Heartbeat::~Heartbeat() { currentTurn = nullptr; }

void keepAliveNow() {
    // Refilled before the early return, so keepAlive counts down from 128 again even when no turn
    // is due.
    detail::stepsUntilClockReading = detail::stepsBetweenClockReadings;
    if (!currentTurn || Clock::now() < nextTurn) return;
    nextTurn = Clock::time_point::max();  // no turn inside a turn
    currentTurn();
    nextTurn = Clock::now() + interval;
}

}  // namespace corvilan
