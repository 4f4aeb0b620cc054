/*
 * Holds the text layer to fixed answers and to plain second computations. The first tests cover
 * comparing, searching and splitting without regard to case, the next ones the two encodings, and
 * the last ones the index, the matcher and the edit distance. Where literals cannot cover enough,
 * a plainer twin gives the expected result: utf8Of, isCombiningMarkBySearch, findText run for each
 * pattern, and distanceByTable. The locale set by useLocale outlives the call, so the one test
 * that changes it ends in POSIX.
 */
#include "common/text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>

#include "common/edit_distance.h"
#include "common/encoding.h"
#include "common/multi_matcher.h"
#include "common/text_index.h"
#include "platform/system_locale.h"
#include "unit/random_text.h"

namespace corvilan {
namespace {

// Turns readable UTF-8 into the Windows-1252 bytes that compareText gets here. Only neighbours are
// compared, so a list shows the whole order only if the order is transitive; two equal neighbours
// fail too.
void expectAscending(std::initializer_list<std::string_view> utf8Texts) {
    std::vector<std::string> texts;
    for (const std::string_view text : utf8Texts) texts.push_back(windows1252FromUtf8(text));
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_LT(compareText(texts[i - 1], texts[i]), 0) << texts[i];
}

TEST(Text, OrderFollowsTheLocale) {
    useLocale(localeNamed("sv_SE"));
    expectAscending({"a", "é", "Z", "å", "Ä", "ö"});
    EXPECT_EQ(currentLocale().decimalSeparator, ',');
    useLocale(localeNamed("POSIX"));
    // Digits compare as characters, so "10" precedes "2". Tab precedes blank and blank precedes
    // letters, so "a\tz", "A b" and "ab" follow in that order whatever their case; Å and ä fall
    // before B here.
    expectAscending({"", "\t", " ", "-", "~", "1", "10", "2", "a", "a\tz", "A b", "ab", "Å", "ä", "B", "ö", "z"});
    EXPECT_EQ(currentLocale().decimalSeparator, '.');
}

TEST(Text, OnlyCasePairsAreEqualAndTheyHashAlike) {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const bool pair = lowerChar(static_cast<char>(a)) == lowerChar(static_cast<char>(b));
            // Eleven characters exceed one eight-byte word, so code that takes several bytes at a
            // time would be tried on a whole word and on a rest.
            for (const std::size_t length : {1, 11}) {
                const std::string first(length, static_cast<char>(a)), second(length, static_cast<char>(b));
                ASSERT_EQ(compareText(first, second) == 0, pair) << a << ' ' << b;
                ASSERT_EQ(equalText(first, second), pair);
                ASSERT_TRUE(!pair || hashText(first) == hashText(second));
            }
        }
    }
}

TEST(Text, ChangingCaseLeavesUtf8Alone) {
    // The É typed here is the sequence C3 89 and stays, while the lone bytes C9 and C3 form no
    // sequence and are lowered as Windows-1252 to E9 and E3.
    EXPECT_EQ(toLower("PÉREZ \xC9 \xC3"), "pÉrez \xE9 \xE3");
    // あ is E3 81 82. Without its third byte, E3 counts as the letter ã and becomes C3, and 81 has
    // no case.
    EXPECT_EQ(toUpper("あa \xE3\x81"), "あA \xC3\x81");
}

TEST(Text, SearchingIgnoresCase) {
    EXPECT_EQ(findText("a, b, doi x", ", DOI"), 4);
    EXPECT_EQ(findText("abAB", "ab", 1), 2);
    EXPECT_EQ(findText("ab,", ",x"), npos);
    EXPECT_EQ(findLastText("abABa", "ab"), 2);
    EXPECT_EQ(findLastText("ab", ""), 2);
    // The scan goes on behind each replacement: "aA" becomes "a", the next "a-" does not match,
    // and the last "Aa" becomes "a". Scanning the result again would shrink "aa" once more.
    EXPECT_EQ(replaceText("aAa-Aa", "aa", "a"), "aa-a");
}

TEST(Text, UnitsOfAListHaveNoBlanksAroundThem) {
    const auto units = [](std::string_view list, std::string_view separator) {
        std::vector<std::string_view> found;
        forEachUnit(list, separator, [&](std::string_view unit) { found.push_back(unit); });
        return found;
    };
    using Units = std::vector<std::string_view>;
    EXPECT_EQ(units("Univ A, Indonesia ; Univ B ;  Univ A, Indonesia", "; "),
              (Units{"Univ A, Indonesia", "Univ B", "Univ A, Indonesia"}));
    EXPECT_EQ(units(" Smith J;Jones K ", "; "), (Units{"Smith J;Jones K"}));
    // Behind the first separator the rest is "; b;  ", which begins with a separator and so gives
    // an empty unit; the blank left after the last one is trimmed to another.
    EXPECT_EQ(units("a; ; b;  ", "; "), (Units{"a", "", "b", ""}));
    EXPECT_EQ(units("x  y ;z", ";"), (Units{"x  y", "z"}));
    EXPECT_EQ(units("", "; "), (Units{""}));
}

TEST(Encoding, Windows1252GoesThroughUnicodeUnchanged) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    EXPECT_EQ(windows1252FromUtf8(utf8FromWindows1252(all)), all);
    EXPECT_EQ(percentEncoded("Malm\xF6 R+D"), "Malm%C3%B6%20R%2BD");
    EXPECT_EQ(percentEncoded("Malmö"), "Malm%C3%B6");
    for (const char* invalid : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3"}) {
        EXPECT_FALSE(isValidUtf8(invalid));
    }
}

TEST(Encoding, AFilesFirstPartTellsItsEncoding) {
    using enum Encoding;
    // Some literals are split because a hex escape takes every hex digit that follows, such as the
    // F of FN. No encoding means that the part does not settle it.
    const struct {
        std::string_view part;
        bool mayBeCut;
        std::optional<Encoding> encoding;
    } cases[] = {
        {"", false, std::nullopt},
        {"AU Berg, A\r\n", false, std::nullopt},
        {"\xEF\xBB\xBF"
         "FN Clarivate\r\n",
         false, Utf8},
        {"\xEF\xBB\xBF"
         "FN \xFC",
         false, Utf8},
        {"AU M\xC3\xBCller, A\r\nCR [\xE5\xA7\x9C\xE5\xBD\xA4 Jiang Tong]", false, Utf8},
        {"AU M\xFCller, A", false, Windows1252},
        {"AU M\xC3\xBCller, A\r\nAU M\xFCller, A", false, Windows1252},
        {"AU \xC3\xB6\xA0", false, Windows1252},
        {"AU M\xC3\xBCller\r\nCR \xE5\xA7", true, Utf8},
        {"AU M\xC3\xBCller\r\nCR \xE5\xA7", false, Windows1252},
        {"AU Berg \xE5\xA7", true, std::nullopt},
        {"AU M\xFC", true, std::nullopt},
        {"AU M\xFC", false, Windows1252},
    };
    // A sequence broken off by the end tells nothing if mayBeCut is set: E5 claims three bytes and
    // two are there, so an earlier ü decides for UTF-8. With mayBeCut false the same bytes mean
    // Windows-1252. A byte order mark outweighs even a later invalid byte.
    for (const auto& [part, mayBeCut, encoding] : cases) {
        EXPECT_EQ(encodingShownBy(part, mayBeCut), encoding) << part;
    }
    EXPECT_EQ(typedIn(Utf8, "Müller Ж"), "Müller Ж");
    EXPECT_EQ(typedIn(Windows1252, "Müller € Ж"), "M\xFCller \x80 Ж");
}

/// Each encoding is made from what was typed, never from the bytes of the last one.
TEST(Encoding, TypedTextIsEncodedAnewForEachFile) {
    TypedText typed("Müller Ж");
    EXPECT_TRUE(typed.isBeyondAscii());
    EXPECT_TRUE(typed.encodeIn(Encoding::Windows1252));
    EXPECT_EQ(typed.bytes(), "M\xFCller Ж");
    // The result tells whether the bytes changed, so asking for the same encoding again gives
    // false.
    EXPECT_FALSE(typed.encodeIn(Encoding::Windows1252));
    EXPECT_TRUE(typed.encodeIn(Encoding::Utf8));
    EXPECT_EQ(typed.bytes(), "Müller Ж");
    EXPECT_EQ(typed.utf8(), "Müller Ж");

    TypedText ascii("Smith J");
    EXPECT_FALSE(ascii.isBeyondAscii());
    EXPECT_FALSE(ascii.encodeIn(Encoding::Windows1252));
    EXPECT_EQ(ascii.bytes(), "Smith J");
}

/// The plain encoder, which the readers of UTF-8 are held to.
std::string utf8Of(char32_t character) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    // For 中, U+4E2D, the shifts by 12, 6 and 0 leave 4, 38 and 2D in hex, which give the bytes E4
    // B8 AD.
    const auto continuation = [&](int shift) { return byte(0x80 | (character >> shift & 0x3F)); };
    if (character < 0x80) return {byte(character)};
    if (character < 0x800) return {byte(0xC0 | character >> 6), continuation(0)};
    if (character < 0x10000) return {byte(0xE0 | character >> 12), continuation(6), continuation(0)};
    return {byte(0xF0 | character >> 18), continuation(12), continuation(6), continuation(0)};
}

TEST(Encoding, EveryCharacterIsReadBackFromItsUtf8) {
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        // Surrogates have no UTF-8 form, and utf8Of does not check for them.
        if (character >= 0xD800 && character <= 0xDFFF) continue;
        const std::string utf8 = utf8Of(character);
        ASSERT_EQ(claimedUtf8Length(utf8[0]), utf8.size()) << std::hex << static_cast<std::uint32_t>(character);
        ASSERT_EQ(utf8SequenceLength(utf8, 0), utf8.size() == 1 ? 0 : utf8.size())
            << std::hex << static_cast<std::uint32_t>(character);
        std::u32string read;
        // The a behind the sequence shows that reading goes on at the right byte.
        forEachCharacter(utf8 + "a", [&](char32_t c) { read += c; });
        ASSERT_EQ(read, std::u32string({character, U'a'})) << std::hex << static_cast<std::uint32_t>(character);
    }
    for (const char continuation : {'\x80', '\xBF'}) EXPECT_EQ(claimedUtf8Length(continuation), 1);
}

TEST(Encoding, LeadingCharactersNeverCutASequence) {
    const struct {
        std::string_view text;
        std::size_t count;
        std::string_view leading;
    } cases[] = {
        {"Gr\xC3\xA4"
         "fe",
         3, "Gr\xC3\xA4"},  // UTF-8: a letter of two bytes is one character
        {"Gr\xE4"
         "fe",
         3, "Gr\xE4"},                                          // Windows-1252: a byte is one
        {"\xE5\xA7\x9C\xE5\xBD\xA4 Jiang", 1, "\xE5\xA7\x9C"},  // three bytes
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},           // four
        {"a\xC3", 2, "a\xC3"},                                  // a sequence cut short is a byte of its own
        {"\xC3\xA4\xA4", 2, "\xC3\xA4\xA4"},                    // and so is a continuation on its own
        {"Roe", 4, "Roe"},
        {"", 3, ""},
    };
    // E4 claims three bytes, but the f after it is no continuation, so it stands alone. A count
    // beyond the text gives the whole text.
    for (const auto& [text, count, leading] : cases) EXPECT_EQ(leadingCharacters(text, count), leading) << text;
}

TEST(Encoding, CharactersTakeTheirPlacesInAFontOfFixedPitch) {
    const struct {
        std::size_t places;
        std::u32string_view characters;
    } cases[] = {
        {1,
         U"aéЖ\u0482\u200B｡\U0003FFFE\U0010FFFF"},  // U+0482 stands among marks; U+200B, a zero width space, is no mark
        {0, U"\u0301\u0591\u0E31\U000E0100"},       // marks: Latin, Hebrew, Thai, a variation selector
        {2, U"中あ한Ａ\u3000\u302A\U0001F600\U00020000\U0003FFFD"},  // U+302A is a mark among the wide symbols
    };
    for (const auto& [places, characters] : cases) {
        for (const char32_t character : characters) {
            EXPECT_EQ(placesOf(character), places) << std::hex << static_cast<std::uint32_t>(character);
        }
    }
    // The window draws a mark as itself by the same rule that measures it.
    for (const char32_t mark : std::u32string_view(U"\u0301\u036F\u0591\u0E31\u302A\U000E0100")) {
        EXPECT_TRUE(isCombiningMark(mark)) << std::hex << static_cast<std::uint32_t>(mark);
    }
    // U+02FF and U+0370 lie just outside the marks U+0300 to U+036F, and U+E01F0 just behind the
    // variation selectors.
    for (const char32_t other : std::u32string_view(U"a\u02FF\u0370\u0482\u200B中\U000E01F0")) {
        EXPECT_FALSE(isCombiningMark(other)) << std::hex << static_cast<std::uint32_t>(other);
    }

    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        ASSERT_EQ(isCombiningMark(character), isCombiningMarkBySearch(character))
            << std::hex << static_cast<std::uint32_t>(character);
    }

    std::mt19937 engine;
    constexpr char32_t samples[] = {U'a', U'\t', U'é', 0x02FF, 0x0300, 0x036F, 0x0370, U'Ж', 0x0591, U'中', 0x1F600};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        std::size_t places = 0;
        for (std::size_t length = engine() % 12; length > 0; --length) {
            const char32_t character = samples[engine() % std::size(samples)];
            text += utf8Of(character);
            places += placesOf(character);
        }
        ASSERT_EQ(placesOfUtf8(text), places) << round;
    }
}

TEST(TextIndex, KeepsTheFirstSpellingWhileItGrows) {
    TextIndex index;
    for (int round = 0; round < 2; ++round) {
        // Numbers are given from 0 without gaps in the order of first appearance, and after
        // clear() they start at 0 again.
        for (TextIndex::Id id = 0; id < 5000; ++id) ASSERT_EQ(index.intern(concat("Unit ", id)), id);
        EXPECT_EQ(index[index.intern("UNIT 17")], "Unit 17");
        EXPECT_FALSE(index.contains(""));
        index.clear();
        EXPECT_FALSE(index.contains("Unit 17"));
    }
}

TEST(TextIndex, NumbersABatchAsItNumbersSingleTexts) {
    RandomText random;
    TextIndex batched;
    TextIndex single;
    std::vector<TextIndex::Id> ids;
    for (int round = 0; round < 50; ++round) {
        Rows batch;
        for (std::size_t left = random.upTo(300); left > 0; --left) batch.add(random.text(0, 9));
        // ids is used again for each batch, so internBatch must replace its contents. Both indexes
        // live through all rounds, so a text repeated from an earlier batch must keep its number.
        batched.internBatch(batch, ids);
        ASSERT_EQ(ids.size(), batch.size());
        for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], single.intern(batch[i]));
    }
}

TEST(MultiMatcher, FindsWhatASearchForEachPatternFinds) {
    RandomText random;
    std::string everyCharacter;  // many symbols leave the table room for only some of the states
    for (int code = 0; code < 256; ++code) everyCharacter += static_cast<char>(code);
    LongWork work;
    for (const int count : {0, 1, 20, 4000}) {
        Rows patterns;
        for (int i = 0; i < count; ++i) patterns.add(random.text(1, count < 100 ? 5 : 40));
        if (count > 100) patterns.add(everyCharacter);
        const MultiMatcher matcher(work, patterns);
        for (int trial = 0; trial < 50; ++trial) {
            // A pattern is planted in the middle so that matches do occur. The test of count also
            // keeps the remainder from dividing by zero.
            const std::string text =
                concat(random.text(0, 9), count > 1 ? patterns[trial % count] : "", random.text(0, 9));
            std::set<std::pair<std::size_t, std::size_t>> expected, found;
            for (std::size_t p = 0; p < patterns.size(); ++p) {
                // Going on one place behind the start of each hit finds overlapping matches too:
                // "aa" in "aaa" ends at 2 and at 3.
                for (std::size_t at = 0; (at = findText(text, patterns[p], at)) != npos; ++at) {
                    expected.emplace(p, at + patterns[p].size());
                }
            }
            matcher.forEachMatch(text, [&](std::size_t p, std::size_t end) { found.emplace(p, end); });
            ASSERT_EQ(found, expected) << text;
            ASSERT_EQ(matcher.occursIn(text), !expected.empty()) << text;

            // A match begins at the start exactly if it ends at its own pattern's length.
            std::erase_if(expected, [&](const auto& match) { return match.second != patterns[match.first].size(); });
            found.clear();
            matcher.forEachMatchAtStart(text, [&](std::size_t p) { found.emplace(p, patterns[p].size()); });
            ASSERT_EQ(found, expected) << text;
        }
    }
}

std::size_t distanceByTable(std::string_view s, std::string_view t) {
    std::vector<std::size_t> row(t.size() + 1);
    // row[j] is the distance between the part of s read so far and the first j characters of t.
    // Before any is read, that takes j insertions.
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (const char c : s) {
        std::size_t diagonal = row[0]++;
        for (std::size_t j = 1; j < row.size(); ++j) {
            // The three ways are dropping c, inserting t[j - 1], and matching or replacing it;
            // diagonal still holds the previous row's value for j - 1. For "b" and "ab" the row 0
            // 1 2 becomes 1 1 1, so the distance is 1.
            const std::size_t best = std::min({row[j] + 1, row[j - 1] + 1, diagonal + !equalChar(c, t[j - 1])});
            diagonal = std::exchange(row[j], best);
        }
    }
    return row.back();
}

TEST(EditDistance, AgreesWithTheFullTable) {
    LongWork work;
    EXPECT_EQ(LD(work, "sunday", "SATURDAY"), 3);
    RandomText random;
    for (int trial = 0; trial < 1500; ++trial) {
        const std::string s = random.text(0, trial % 2 ? 12 : 300);
        // Two trials in three start from a copy and get up to eight small edits, which gives close
        // pairs; the others start from unrelated texts.
        std::string t = trial % 3 ? s : random.text(0, 300);
        for (int edit = 0; edit < trial % 9; ++edit)
            t.replace(random.upTo(t.size()), random.upTo(2), random.text(0, 2));
        const std::size_t expected = distanceByTable(s, t);
        ASSERT_EQ(LD(work, s, t), expected) << s << ' ' << t;
        ASSERT_EQ(distanceWithin(work, s, t, expected), expected) << s << ' ' << t;
        // A limit equal to the distance suffices and one below it gives no value. Distance 0 is
        // left out, as the unsigned subtraction would wrap.
        ASSERT_TRUE(expected == 0 || !distanceWithin(work, s, t, expected - 1)) << s << ' ' << t;
    }
}

}  // namespace
}  // namespace corvilan
