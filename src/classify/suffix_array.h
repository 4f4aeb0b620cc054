#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/long_work.h"

namespace corvilan::classify {

/// The positions of a text, in the text order of what follows them. It is built in linear time.
class SuffixArray {
public:
    using Position = std::uint32_t;
    static constexpr std::size_t longestText = ~Position{0} - 1;

    /// The text must outlive the array.
    SuffixArray(LongWork& work, std::string_view text);

    /// Where `sought` occurs, ignoring letter case, in no useful order.
    std::span<const Position> find(std::string_view sought) const;

    /// The lowest of the positions that find() gave. There must be one.
    Position lowest(std::span<const Position> found) const;

private:
    void fillFilter(LongWork& work);
    std::size_t filterBit(std::string_view gram) const;
    bool passesFilter(std::string_view sought) const;

    std::string_view text_;
    std::vector<Position> order_;
    std::vector<std::vector<Position>> minima_;  // each level has the lowest of each block of the level below
    std::vector<bool> filter_;                   // the hashes of the text's short pieces: most misses end here
};

}  // namespace corvilan::classify
