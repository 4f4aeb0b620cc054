#include "common/text_store.h"

#include <algorithm>

namespace corvilan {

void TextStore::clear() {
    free_ = 0;
    if (blocks_.empty()) return;
    blocks_.erase(blocks_.begin(), blocks_.end() - 1);
    next_ = blocks_.back().get();
    free_ = blockSize_;
}

void TextStore::addBlock(std::size_t needed) {
    constexpr std::size_t smallest = 4 << 10;
    constexpr std::size_t largest = 16 << 20;
    blockSize_ = std::max(needed, std::clamp(2 * blockSize_, smallest, largest));
    next_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(blockSize_)).get();
    free_ = blockSize_;
    preferLargePages(next_, free_);
}

}  // namespace corvilan
