#pragma once

// Masks of places: bit i of a 64-bit mask stands for place i, such as byte i of a short text or rank i of a word of a
// set. A byte block finds all the places of a byte at once, with the processor's vector compares where it has them.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvilan {

/// The places below `end`, which may be up to 64.
constexpr std::uint64_t placesBefore(std::size_t end) {
    return end >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
}

/// The places from `begin` up to `end`.
constexpr std::uint64_t placesBetween(std::size_t begin, std::size_t end) {
    return begin >= end ? 0 : placesBefore(end) & ~placesBefore(begin);
}

/// The first and the last place of a mask that holds one.
constexpr std::size_t lowestPlace(std::uint64_t mask) { return static_cast<std::size_t>(std::countr_zero(mask)); }
constexpr std::size_t highestPlace(std::uint64_t mask) { return static_cast<std::size_t>(std::bit_width(mask)) - 1; }

/// The mask without its first place.
constexpr std::uint64_t withoutLowestPlace(std::uint64_t mask) { return mask & (mask - 1); }

/// Up to `capacity` bytes of a text (16, 32, 48 or 64), in which a byte is sought in all places at once. No byte
/// beyond the text is read. Its two forms, PlainByteBlock and VectorByteBlock, give the same places.
template <std::size_t capacity_>
class ByteBlockSize {
public:
    static constexpr std::size_t capacity = capacity_;
    static_assert(capacity % 16 == 0 && capacity > 0 && capacity <= 64);

    std::size_t size() const { return size_; }

protected:
    /// Of the first `capacity` bytes of the text, or all of it.
    explicit ByteBlockSize(std::string_view text) : size_(std::min(text.size(), capacity)) {}

    std::size_t size_;
};

/// The plain form of a byte block, which tries one byte after another.
template <std::size_t capacity = 64>
class PlainByteBlock : public ByteBlockSize<capacity> {
public:
    explicit PlainByteBlock(std::string_view text) : ByteBlockSize<capacity>(text) {
        std::copy_n(text.data(), size_, bytes_);
    }

    /// The places that hold `byte`.
    std::uint64_t placesOf(char byte) const {
        return placesWhere([byte](char c) { return c == byte; });
    }

    /// The places that hold either byte.
    std::uint64_t placesOfEither(char one, char other) const {
        return placesWhere([one, other](char c) { return c == one || c == other; });
    }

    /// The places that hold a byte whose code lies from `first`'s to `last`'s. A range whose first code lies above
    /// its last holds none.
    std::uint64_t placesOfRange(char first, char last) const {
        const auto code = [](char c) { return static_cast<unsigned char>(c); };
        return placesWhere([&](char c) { return code(c) >= code(first) && code(c) <= code(last); });
    }

private:
    using ByteBlockSize<capacity>::size_;

    template <class Matches>
    std::uint64_t placesWhere(Matches matches) const {
        std::uint64_t places = 0;
        for (std::size_t i = 0; i < size_; ++i) places |= std::uint64_t{matches(bytes_[i])} << i;
        return places;
    }

    char bytes_[capacity];
};

#if defined(__SSE2__)
/// A PlainByteBlock that tries sixteen places a step with the processor's vector compares. To cut the 3 million
/// cited references of 100,000 records into their parts, find their DOIs and tell whether their two keys are alike
/// takes 0.13 s with them and 1.0 s with the plain form.
template <std::size_t capacity = 64>
class VectorByteBlock : public ByteBlockSize<capacity> {
public:
    explicit VectorByteBlock(std::string_view text) : ByteBlockSize<capacity>(text) {
        char padded[width] = {};
        const char* bytes = text.data();
        if (size_ < width) {
            std::copy_n(bytes, size_, padded);
            bytes = padded;
        }
        const std::size_t lastStart = std::max(size_, width) - width;
        forEachChunk([&](std::size_t chunk) {
            starts_[chunk] = std::min(chunk * width, lastStart);
            chunks_[chunk] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + starts_[chunk]));
        });
    }

    std::uint64_t placesOf(char byte) const {
        const __m128i sought = _mm_set1_epi8(byte);
        return placesWhere([sought](__m128i bytes) { return _mm_cmpeq_epi8(bytes, sought); });
    }

    std::uint64_t placesOfEither(char one, char other) const {
        const __m128i sought = _mm_set1_epi8(one), alternative = _mm_set1_epi8(other);
        return placesWhere([sought, alternative](__m128i bytes) {
            return _mm_or_si128(_mm_cmpeq_epi8(bytes, sought), _mm_cmpeq_epi8(bytes, alternative));
        });
    }

    std::uint64_t placesOfRange(char first, char last) const {
        // A code lies in the range when its distance above the first, which wraps below it, is at most the span; a
        // span that wraps would take in the codes on both ends.
        if (static_cast<unsigned char>(first) > static_cast<unsigned char>(last)) return 0;
        const __m128i low = _mm_set1_epi8(first);
        const __m128i span = _mm_set1_epi8(static_cast<char>(last - first));
        return placesWhere([low, span](__m128i bytes) {
            const __m128i above = _mm_sub_epi8(bytes, low);
            return _mm_cmpeq_epi8(_mm_min_epu8(above, span), above);
        });
    }

private:
    using ByteBlockSize<capacity>::size_;
    static constexpr std::size_t width = sizeof(__m128i);
    static constexpr std::size_t chunks = capacity / width;

    /// Visits the chunks by their index, written out rather than looped over, so that they stay in registers.
    template <class Visit>
    static void forEachChunk(Visit visit) {
        [&]<std::size_t... chunk>(std::index_sequence<chunk...>) { (visit(chunk), ...); }
        (std::make_index_sequence<chunks>());
    }

    /// The places where `matches` holds, found in each chunk and moved to where the chunk stands in the block.
    template <class Matches>
    std::uint64_t placesWhere(Matches matches) const {
        std::uint64_t places = 0;
        forEachChunk([&](std::size_t chunk) {
            places |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(matches(chunks_[chunk])))}
                      << starts_[chunk];
        });
        return places & placesBefore(size_);
    }

    // Sixteen bytes each. Of a block of sixteen bytes or more the last chunk ends with it, and chunks that would reach
    // beyond it overlap the one before. A shorter block is padded.
    __m128i chunks_[chunks];
    std::size_t starts_[chunks];
};

/// The fastest form that the processor has.
template <std::size_t capacity = 64>
using ByteBlock = VectorByteBlock<capacity>;
#else
template <std::size_t capacity = 64>
using ByteBlock = PlainByteBlock<capacity>;
#endif

}  // namespace corvilan
