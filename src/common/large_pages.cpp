#include "common/large_pages.h"

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>

namespace corvilan {

void preferLargePages([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t largePage = 2 << 20;
    if (size < 2 * largePage || !std::align(largePage, largePage, memory, size)) return;
    ::madvise(memory, size - size % largePage, MADV_HUGEPAGE);
#endif
}

#if defined(__GLIBC__)
namespace {
constexpr int usualThreshold = 128 << 10;  // the C library's own starting value
constexpr int reusedUpTo = 1 << 30;
// Less free memory than this stays: giving back the few pages of an ordinary command only makes the next one fault
// them in again.
constexpr std::size_t worthGivingBack = 32 << 20;
}  // namespace

ReusedMemory::ReusedMemory() {
    ::mallopt(M_MMAP_THRESHOLD, reusedUpTo);
    ::mallopt(M_TRIM_THRESHOLD, reusedUpTo);
}

ReusedMemory::~ReusedMemory() {
    ::mallopt(M_TRIM_THRESHOLD, usualThreshold);
    ::mallopt(M_MMAP_THRESHOLD, usualThreshold);
    if (::mallinfo2().fordblks >= worthGivingBack) ::malloc_trim(0);
}

void giveBackFreePages() { ::malloc_trim(0); }
#else
ReusedMemory::ReusedMemory() = default;
ReusedMemory::~ReusedMemory() = default;
void giveBackFreePages() {}
#endif

}  // namespace corvilan
