/*
 * Checks two ways of finding text: a wildcard pattern held against a whole text, and an index that
 * reports where a substring stands in many lines. The pattern is tested by a table and by one unit
 * that is costly to backtrack. The index is compared with a plain search of the same lines, from
 * no lines up to about a million characters.
 */
#include <gtest/gtest.h>

#include "classify/substring_index.h"
#include "classify/wildcard_pattern.h"
#include "common/text.h"
#include "common/text_store.h"
#include "random_text.h"

namespace corvilan::classify {
namespace {

TEST(WildcardPattern, MatchesWholeTexts) {
    struct Case {
        std::string_view unit, text;
        bool matches;
    };
    // A blank works like an asterisk, even in brackets: "[ ]" takes "*" and not " ". A range that
    // runs backwards makes the brackets and # plain characters, so "[z-a] #" takes "[z-a]x#" but
    // not "[z-a]x1".
    const Case cases[] = {
        {"a*b", "AxbxB", true},
        {"a*b", "axbx", false},
        {"a ab", "aaab", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"no#", "no7", true},
        {"no#", "no#", false},
        {"[a-c]x", "Bx", true},
        {"[a-c]x", "-x", false},
        {"[a-c]", "\xE1", true},
        {"[!a-c]", "d", true},
        {"[!a-c]", "b", false},
        {"[-a][a-]", "--", true},
        {"a[]b", "ab", true},
        {"[[][#]]", "[#]", true},
        {"[ ]", "*", true},
        {"[ ]", " ", false},
        {"*[0-9]z", "1y2z", true},
        {"[z-a] #", "[z-a]x#", true},
        {"[z-a] #", "[z-a]x1", false},
        {"a*[", "ab[", false},
        {"", "", true},
        {"", "a", false},
    };
    LongWork work;
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardPattern(c.unit, false).matches(work, c.text), c.matches) << c.unit << " on " << c.text;
    }
}

TEST(WildcardPattern, ManyAsterisksDoNotMultiplyTheWork) {
    // The text has no b, so a matcher that tried each way of sharing out 5000 letters among sixty
    // gaps would practically never end.
    const std::string unit = join(std::vector(60, 'a'), " ") + " b";
    LongWork work;
    EXPECT_FALSE(WildcardPattern(unit, true).matches(work, std::string(5000, 'a')));
}

void expectSameAsReading(const Rows& lines, RandomText& random, std::size_t shortest, int searches) {
    using Places = std::vector<std::pair<std::size_t, std::size_t>>;
    LongWork work;
    SubstringIndex index(work, lines);
    while (searches-- > 0) {
        const std::string sought = random.text(shortest, 12);
        Places expected, found;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            // Going on one place after each find also counts occurrences that overlap. The lists
            // are compared unsorted, so the index must report by line, then by place.
            for (std::size_t at = 0; (at = findText(lines[line], sought, at)) != npos; ++at) {
                expected.emplace_back(line, at);
            }
        }
        index.forEachOccurrence(sought, [&](std::size_t line, std::size_t at) { found.emplace_back(line, at); });
        ASSERT_EQ(found, expected) << sought;
        ASSERT_EQ(index.firstLineWith(sought).value_or(npos), expected.empty() ? npos : expected[0].first) << sought;
    }
}

TEST(SubstringIndex, FindsWhatReadingEveryLineFinds) {
    RandomText random;
    for (std::size_t count = 0; count < 300; count += 1 + count / 8) {
        // With a count divisible by 3 all lines are copies of the first, so a text found in one is
        // found in each.
        Rows lines;
        while (lines.size() < count) lines.add(count % 3 == 0 && !lines.empty() ? lines[0] : random.text(0, 40));
        expectSameAsReading(lines, random, 1, 60);
    }
}

TEST(SubstringIndex, ALargeTextGivesTheSameBeforeAndAfterItIsIndexed) {
    RandomText random;
    Rows lines;
    while (lines.size() < 1100) lines.add(random.text(1000, 1000));
    expectSameAsReading(lines, random, 6, 30);
}

TEST(SubstringIndex, ReadingALargeTextMeetsEachOccurrenceOnce) {
    Rows lines;
    lines.add(std::string(2'500'000, 'a'));
    std::size_t next = 0;
    LongWork work;
    // The counter demands the places 0, 1, 2 and so on, so a gap, a repeat or a wrong order fails;
    // the three letters fit at 2,499,998 places.
    SubstringIndex(work, lines).forEachOccurrence("AAA", [&](std::size_t, std::size_t at) { ASSERT_EQ(at, next++); });
    EXPECT_EQ(next, lines[0].size() - 2);
}

}  // namespace
}  // namespace corvilan::classify
