#include "common/bit_masks.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string_view>

namespace corvilan {
namespace {

/// The places of the byte in the text's first bytes, found one after another.
std::uint64_t placesFound(std::string_view text, std::size_t capacity, char byte) {
    std::uint64_t places = 0;
    for (std::size_t at = text.find(byte); at < capacity && at != std::string_view::npos;
         at = text.find(byte, at + 1)) {
        places |= std::uint64_t{1} << at;
    }
    return places;
}

std::uint64_t placesInRange(std::string_view text, std::size_t capacity, unsigned char first, unsigned char last) {
    std::uint64_t places = 0;
    for (std::size_t i = 0; i < text.size() && i < capacity; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code >= first && code <= last) places |= std::uint64_t{1} << i;
    }
    return places;
}

template <std::size_t capacity>
void expectAsFound(std::string_view text, std::string_view alphabet) {
    const ByteBlock<capacity> block(text);
    ASSERT_EQ(block.size(), std::min(text.size(), capacity));
    for (const char byte : alphabet) {
        ASSERT_EQ(block.placesOf(byte), placesFound(text, capacity, byte)) << text;
        ASSERT_EQ(block.placesOfEither(byte, 'a'), placesFound(text, capacity, byte) | placesFound(text, capacity, 'a'))
            << text;
    }
    ASSERT_EQ(block.placesOfRange('0', '9'), placesInRange(text, capacity, '0', '9')) << text;
    ASSERT_EQ(block.placesOfRange('\x80', '\xFF'), placesInRange(text, capacity, 0x80, 0xFF)) << text;
    ASSERT_EQ(block.placesOfRange('\0', ' '), placesInRange(text, capacity, 0, ' ')) << text;
}

// Each text has a buffer of its own size, so that a read beyond it shows under the address sanitizer.
TEST(ByteBlock, FindsWhatFindFindsInTextsOfEverySize) {
    constexpr std::string_view alphabet("a, -09\0\x80\xE9\xFF", 10);
    std::mt19937 engine;
    for (int round = 0; round < 4000; ++round) {
        const std::size_t size = engine() % 90;
        const auto buffer = std::make_unique<char[]>(size);
        for (std::size_t i = 0; i < size; ++i) buffer[i] = alphabet[engine() % alphabet.size()];
        const std::size_t start = size == 0 ? 0 : engine() % 2;  // at any alignment
        const std::string_view text(buffer.get() + start, size - start);
        expectAsFound<16>(text, alphabet);
        expectAsFound<32>(text, alphabet);
        expectAsFound<64>(text, alphabet);
    }
}

}  // namespace
}  // namespace corvilan
