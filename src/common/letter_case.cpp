#include "common/letter_case.h"

#include "common/encoding.h"
#include "common/text.h"

namespace corvilan {
namespace {

/// isCapital(position, the character before) decides. A UTF-8 sequence counts as a letter for what follows it.
template <class IsCapital>
void changeCase(std::span<char> text, IsCapital isCapital) {
    char before = ' ';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::size_t sequence = utf8SequenceLength({text.data(), text.size()}, i)) {
            i += sequence - 1;
            before = 'a';
        } else {
            // Indexing, since a branch would be guessed wrong at every word.
            const char spellings[] = {lowerChar(c), upperChar(c)};
            text[i] = spellings[isCapital(i, before)];
            before = c;
        }
    }
}

/// Two or three characters between the blank after the surname and the next ", "; otherwise nothing.
std::span<char> initialsIn(std::string& row) {
    constexpr std::size_t shortestSurname = 4;
    const std::size_t start = row.find(' ', shortestSurname) + 1;
    for (const std::size_t length : {0, 1, 2, 3}) {
        if (dropFirst(row, start + length).starts_with(", ")) return {row.data() + start, length < 2 ? 0 : length};
    }
    return {};
}

}  // namespace

void capitalise(std::span<char> text, std::size_t capitals) {
    changeCase(text, [capitals](std::size_t position, char) { return position < capitals; });
}

std::string capitalised(std::string_view text) {
    std::string result(text);
    capitalise(result);
    return result;
}

void capitaliseReference(std::string& row) {
    changeCase(row, [nine = rankOf('9')](std::size_t, char before) { return rankOf(before) < nine; });
    const std::span<char> initials = initialsIn(row);
    capitalise(initials, initials.size());
}

}  // namespace corvilan
