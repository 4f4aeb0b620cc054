#pragma once

// The compare-exchange of sorting networks and comb sorts, on items that each hold a rank in their upper 32 bits,
// below 2^31, and their own data in the lower 32.

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvilan {

/// Puts the lower rank of items[i] and items[i + gap] first, for i from `begin` up to `end` in turn, without branches
/// to guess. Items of equal rank stay where they are.
void compareExchangeByRank(std::uint64_t* items, std::size_t begin, std::size_t end, std::size_t gap);

using CompareExchange = void (*)(std::uint64_t* items, std::size_t begin, std::size_t end, std::size_t gap);

/// The copies of compareExchangeByRank() that this processor can run, each compiled for a width of registers, the one
/// that it runs first. A test runs them all, as a processor elsewhere may run another one.
std::span<const CompareExchange> compareExchangeCopies();

}  // namespace corvilan
