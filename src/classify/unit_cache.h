#pragma once

#include <string_view>
#include <utility>

#include "common/text_index.h"

namespace corvilan::classify {

/// Remembers what a costly search gave for each unit, ignoring letter case. When it is full it starts anew.
template <class Result>
class UnitCache {
public:
    explicit UnitCache(std::size_t mostBytes = 32 << 20) : mostBytes_(mostBytes) {}

    const Result* find(std::string_view unit) const { return results_.find(unit); }

    /// `heldBytes` is the memory that the result owns. The reference is valid until the next call.
    const Result& keep(std::string_view unit, Result result, std::size_t heldBytes = 0) {
        if (bytes_ > mostBytes_) *this = UnitCache(mostBytes_);
        bytes_ += bytesPerEntry + unit.size() + heldBytes;
        return results_[unit] = std::move(result);
    }

private:
    static constexpr std::size_t bytesPerEntry = 48 + sizeof(Result);

    TextMap<Result> results_;
    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
};

}  // namespace corvilan::classify
