#include "normalise/letter_case.h"

#include "common/rows.h"
#include "normalise/commands.h"

namespace corvilan::normalise {
namespace {

/// isCapital(position, the character before) decides. A UTF-8 sequence counts as a letter for what follows it.
template <class IsCapital>
void changeCase(std::span<char> text, IsCapital isCapital) {
    char before = ' ';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::size_t sequence = codeOf(c) < 0x80 ? 0 : utf8SequenceLength({text.data(), text.size()}, i)) {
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

void capitaliseReference(std::string& row) {
    changeCase(row, [nine = rankOf('9')](std::size_t, char before) { return rankOf(before) < nine; });
    const std::span<char> initials = initialsIn(row);
    capitalise(initials, initials.size());
}

/// Edit out-files > Convert Upper Lower Case > Good for journal names
void Capitalfirst_Click(Workbench& bench) {
    bench.describe("This procedure changes strings from:\r'JOURNAL OF X'\r to 'Journal of x'  Look at filename.cap!");
    std::string recased;
    deriveRecasedFile(bench, "cap", [&](std::string_view row) -> std::string_view {
        recased = row;
        capitalise(recased, docPrefix(row).size() + 1);
        return recased;
    });
}

/// Edit out-files > Convert Upper Lower Case > Good for Cited reference strings
void UpLowCR_Click(Workbench& bench) {
    bench.describe(
        "This procedure changes strings from:\r'anna korvald'\ror 'ANNA KORVALD'\rto 'Anna Korvald'\r\r"
        "It even keeps initials in Upper case in CR- cited reference strings:\r"
        "'KORVALD AB, 1998, MAPS OF SCIENCE' becomes:\r'Korvald AB, 1998, Maps Of Science'\rLook at filename.low!");
    std::string recased;
    deriveRecasedFile(bench, "low", [&](std::string_view row) -> std::string_view {
        recased = row;
        capitaliseReference(recased);
        return recased;
    });
}

}  // namespace corvilan::normalise
