#include "common/large_pages.h"

#include <sys/mman.h>

#include <memory>

namespace corvilan {

void preferLargePages([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t largePage = 2 << 20;
    if (size < 2 * largePage || !std::align(largePage, largePage, memory, size)) return;
    ::madvise(memory, size - size % largePage, MADV_HUGEPAGE);
#endif
}

}  // namespace corvilan
