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

template <template <std::size_t> class Block, std::size_t capacity>
void expectAsFound(std::string_view text, std::string_view alphabet) {
    const Block<capacity> block(text);
    ASSERT_EQ(block.size(), std::min(text.size(), capacity));
    for (const char byte : alphabet) {
        ASSERT_EQ(block.placesOf(byte), placesFound(text, capacity, byte)) << text;
        ASSERT_EQ(block.placesOfEither(byte, 'a'), placesFound(text, capacity, byte) | placesFound(text, capacity, 'a'))
            << text;
        // Every range whose ends are bytes of the alphabet, those whose first end lies above the last among them.
        for (const char last : alphabet) {
            ASSERT_EQ(block.placesOfRange(byte, last),
                      placesInRange(text, capacity, static_cast<unsigned char>(byte), static_cast<unsigned char>(last)))
                << text << " from " << int{byte} << " to " << int{last};
        }
    }
}

/// Both forms of the byte block, where the processor has the vector one: its plain form is compiled and tested on
/// every machine.
template <class Form>
class ByteBlockForm : public testing::Test {};

template <template <std::size_t> class Block>
struct Form {
    template <std::size_t capacity>
    using Of = Block<capacity>;
};

#if defined(__SSE2__)
using Forms = testing::Types<Form<PlainByteBlock>, Form<VectorByteBlock>>;
#else
using Forms = testing::Types<Form<PlainByteBlock>>;
#endif
TYPED_TEST_SUITE(ByteBlockForm, Forms);

// Each text has a buffer of its own size, so that a read beyond it shows under the address sanitizer.
TYPED_TEST(ByteBlockForm, FindsWhatFindFindsInTextsOfEverySize) {
    constexpr std::string_view alphabet("a, -09\0\x80\xE9\xFF", 10);
    std::mt19937 engine;
    for (int round = 0; round < 4000; ++round) {
        const std::size_t size = engine() % 90;
        const auto buffer = std::make_unique<char[]>(size);
        for (std::size_t i = 0; i < size; ++i) buffer[i] = alphabet[engine() % alphabet.size()];
        const std::size_t start = size == 0 ? 0 : engine() % 2;  // at any alignment
        const std::string_view text(buffer.get() + start, size - start);
        expectAsFound<TypeParam::template Of, 16>(text, alphabet);
        expectAsFound<TypeParam::template Of, 32>(text, alphabet);
        expectAsFound<TypeParam::template Of, 64>(text, alphabet);
    }
}

}  // namespace
}  // namespace corvilan
