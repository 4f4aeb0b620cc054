#include "common/edit_distance.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/text.h"

namespace corvilan {
namespace {

using Bits = std::uint64_t;
constexpr std::size_t stripHeight = 64;

/// For each character, the places where a strip of up to 64 characters holds it.
class Strip {
public:
    explicit Strip(std::string_view text) : text_(text) {
        for (std::size_t i = 0; i < text.size(); ++i) places_[codeOf(lowerChar(text[i]))] |= Bits{1} << i;
    }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;
    ~Strip() {
        for (const char c : text_) places_[codeOf(lowerChar(c))] = 0;
    }

    /// One column of Myers' bit-parallel method. `above` and the result are the differences (-1, 0 or 1) between
    /// this column and the one before, above the strip and in its last row.
    int advance(char c, int above) {
        Bits matches = places_[codeOf(lowerChar(c))];
        const Bits vertical = matches | falls_;
        matches |= Bits{above < 0};
        const Bits horizontal = (((matches & rises_) + rises_) ^ rises_) | matches;
        Bits plus = falls_ | ~(horizontal | rises_);
        Bits minus = rises_ & horizontal;
        const std::size_t lastRow = text_.size() - 1;
        const int below = static_cast<int>(plus >> lastRow & 1) - static_cast<int>(minus >> lastRow & 1);
        plus = plus << 1 | Bits{above > 0};
        minus = minus << 1 | Bits{above < 0};
        rises_ = minus | ~(vertical | plus);
        falls_ = plus & vertical;
        return below;
    }

private:
    // Shared and left all zero, since clearing it for each pair of short texts would cost more than comparing them.
    static inline std::array<Bits, 256> places_{};

    std::string_view text_;
    Bits rises_ = ~Bits{0};
    Bits falls_ = 0;
};

std::optional<std::size_t> distanceInOneStrip(std::string_view shorter, std::string_view longer, std::size_t limit) {
    Strip strip(shorter);
    std::size_t distance = shorter.size();
    for (std::size_t i = 0; i < longer.size(); ++i) {
        distance += strip.advance(longer[i], 1);
        if (distance > limit + (longer.size() - 1 - i)) return std::nullopt;
    }
    return distance;
}

/// Looks only at columns within `limit` of the diagonal; outside them distances are taken too high, never too low.
std::optional<std::size_t> distanceInStrips(LongWork& work, std::string_view shorter, std::string_view longer,
                                            std::size_t limit) {
    std::vector<std::int8_t> differences(longer.size(), 1);
    std::size_t begin = 0;
    std::size_t distance = 0;  // in the last finished row, just before column `begin`
    for (std::size_t top = 0; top < shorter.size(); top += stripHeight) {
        work.keepAliveNow();
        const std::string_view rows = shorter.substr(top, stripHeight);
        for (; begin + limit < top; ++begin) distance += differences[begin];
        distance += rows.size();
        std::size_t lowest = distance;
        std::size_t current = distance;
        Strip strip(rows);
        for (std::size_t i = begin; i < std::min(longer.size(), top + rows.size() + limit); ++i) {
            differences[i] = static_cast<std::int8_t>(strip.advance(longer[i], differences[i]));
            lowest = std::min(lowest, current += differences[i]);
        }
        if (lowest > limit) return std::nullopt;
    }
    for (; begin < longer.size(); ++begin) distance += differences[begin];
    if (distance > limit) return std::nullopt;
    return distance;
}

}  // namespace

std::size_t LD(LongWork& work, std::string_view s, std::string_view t) {
    for (std::size_t limit = stripHeight;; limit *= 4) {
        if (const auto distance = distanceWithin(work, s, t, limit)) return *distance;
    }
}

std::optional<std::size_t> distanceWithin(LongWork& work, std::string_view s, std::string_view t, std::size_t limit) {
    if (s.size() > t.size()) std::swap(s, t);
    if (t.size() - s.size() > limit) return std::nullopt;
    while (!s.empty() && equalChar(s.front(), t.front())) {
        s.remove_prefix(1);
        t.remove_prefix(1);
    }
    while (!s.empty() && equalChar(s.back(), t.back())) {
        s.remove_suffix(1);
        t.remove_suffix(1);
    }
    if (s.empty()) return t.size();
    limit = std::min(limit, t.size());
    return s.size() <= stripHeight ? distanceInOneStrip(s, t, limit) : distanceInStrips(work, s, t, limit);
}

}  // namespace corvilan
