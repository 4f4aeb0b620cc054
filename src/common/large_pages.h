#pragma once

#include <cstddef>
#include <vector>

namespace corvilan {

/// A hint for untouched memory that is about to be filled: large pages take far fewer faults, and are quicker to reach
/// at random. It does nothing for a few megabytes, or where the system has no such pages.
void preferLargePages(void* memory, std::size_t size);

/// While it lives, large blocks that the program frees stay with it for its next requests, instead of going back to the
/// system, which would clear their pages again before handing them out anew: a sort of millions of rows takes and frees
/// arrays of tens of megabytes several times. At its end the free memory goes back.
class ReusedMemory {
public:
    ReusedMemory();
    ~ReusedMemory();
    ReusedMemory(const ReusedMemory&) = delete;
    ReusedMemory& operator=(const ReusedMemory&) = delete;
};

/// Gives the free pages of the heap back to the system now. For a command that has freed much and is about to take a
/// far larger array, which the freed blocks cannot hold: they would otherwise stay with the program beside it.
void giveBackFreePages();

/// std::vector::reserve with that hint.
template <class Item>
void reserveLarge(std::vector<Item>& items, std::size_t count) {
    if (count <= items.capacity()) return;
    std::vector<Item> larger;
    larger.reserve(count);
    preferLargePages(larger.data(), count * sizeof(Item));
    for (Item& item : items) larger.push_back(std::move(item));
    items = std::move(larger);
}

/// A vector of `count` zeroed items, made with that hint.
template <class Item>
std::vector<Item> largeVector(std::size_t count) {
    std::vector<Item> items;
    reserveLarge(items, count);
    items.resize(count);
    return items;
}

}  // namespace corvilan
