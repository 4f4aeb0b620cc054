/*
 * Checks the reading of cited references: the DOIs named in a text are listed, and its leading
 * parts are cut into an article that then makes a key and a search key. Tables of cases fix the
 * single rules, while loops over lengths shift the word DOI and the separators byte by byte. The
 * last test holds generated references against a plain split() at the separator. Keys are made
 * only after parse() has given an article, and its parts are compared while the reference string
 * still lives.
 */
#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

#include "citation/link_keys.h"
#include "common/text.h"

namespace corvilan::citation {
namespace {

using Texts = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// Copies what is found into strings while the local CitedDois still lives, so the result depends
// neither on it nor on the reference.
Texts doisOf(std::string_view reference) {
    CitedDois dois;
    const auto found = dois.of(reference);
    return {found.begin(), found.end()};
}

// A DOI named twice is given once, in the order of first mention and with its case kept. After the
// word even 10.1/a counts; without it 10.1000/a is taken but 10.123/x is not. A closing full stop
// is dropped, and so is a closing parenthesis without a partner, while the pair in
// 0304-8853(91)90329-9 stays.
TEST(CitedDois, EachWayOfNamingADoiGivesIt) {
    const struct {
        std::string_view reference;
        Texts dois;
    } cases[] = {
        {"SMITH J, 2001, V12, P34, J BIOL CHEM, DOI 10.1000/ABC", {"10.1000/ABC"}},
        {"SMITH J, 2001, V12, P34, J BIOL CHEM, doi 10.1000/abc", {"10.1000/abc"}},
        {"SMITH J, 2001, V12, P34, J BIOL CHEM, DOI [10.1/a, DOI 10.1/b, 10.1/a]", {"10.1/a", "10.1/b"}},
        {"SMITH J, 2001, V12, P34, J X, DOI 10.1002/doi.123", {"10.1002/doi.123"}},
        {"Smith J., J. Appl. Phys., https://doi.org/10.1000/a.", {"10.1000/a"}},
        {"Smith J., 2001, DOI 10.1000/a, PII S09", {"10.1000/a"}},
        {"Smith J., 2001, DOI 10.1000/a, PII S09, DOI 10.1000/b", {"10.1000/a", "10.1000/b"}},
        {"Lee, K., (2009) IEEE Trans. Magn., 45, p. 3816. , DOI 10.1109/TMAG.2009.2024879.",
         {"10.1109/TMAG.2009.2024879"}},
        {"IEEE T MAGN, 0018-9464 10.1109/TMAG.2005.847627", {"10.1109/TMAG.2005.847627"}},
        {"J MAGN MAGN MATER, 10.1016/0304-8853(91)90329-9)", {"10.1016/0304-8853(91)90329-9"}},
        {"SMITH J, 1990, V12, P34, 110.1234/5, 10.123/x, 10.1234/", {}},
        {"SMITH J, 1990, V12, P34, J BIOL CHEM", {}},
        // The word counts only with a blank after it.
        {"SMITH J, 1990, J DOIT 10.1000/a", {"10.1000/a"}},
        {"SMITH J, 1990, V12, P34, J BIOL CHEM, DOI", {}},
        {"", {}},
    };
    for (const auto& [reference, dois] : cases) EXPECT_EQ(doisOf(reference), dois) << reference;
}

TEST(CitedDois, TheWordIsFoundWhereverItStands) {
    // Before and after the word, texts of every length up to several times sixteen bytes.
    for (std::size_t before = 0; before < 40; ++before) {
        for (std::size_t after = 0; after < 40; ++after) {
            // The added letters belong to the DOI, which grows from 9 to 48 bytes, while the word
            // starts at offsets 1 to 40. A DOI cut short fails as surely as one missed.
            const std::string doi = "10.1000/x" + std::string(after, 'B');
            const std::string reference = std::string(before, 'A') + " DOI " + doi;
            ASSERT_EQ(doisOf(reference), Texts{doi}) << reference;
        }
    }
}

TEST(CitedArticle, TheFirstFourPartsAreCutWhereverTheirSeparatorsFall) {
    // Authors of every length move the separators across the 64 bytes that are searched at once.
    // A short reference ends within them, and its last separators lie in its last sixteen bytes.
    for (const std::string_view end : {", J BIOL CHEM, DOI 10.1/a", ", J"}) {
        // The first comma stands at offset length + 2. At length 61 it is byte 63, the last of the
        // first 64, and its blank is byte 64, so the separator itself is parted.
        for (std::size_t length = 0; length < 80; ++length) {
            const std::string author = std::string(length, 'A') + " B";
            const std::string reference = author + ", 1990, V12, P34" + std::string(end);
            const auto article = CitedArticle::parse(reference);
            ASSERT_TRUE(article) << reference;
            EXPECT_EQ(article->author, author);
            EXPECT_EQ(article->year, "1990");
            EXPECT_EQ(article->volume, "V12");
            EXPECT_EQ(article->fourth, "P34");
            EXPECT_TRUE(article->hasFifth);
        }
    }
    // These are 15 bytes, fewer than sixteen, a size the loop above does not reach: its shortest
    // reference has 21.
    const auto tiny = CitedArticle::parse("A, 1, V2, P3, J");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->author, "A");
    EXPECT_EQ(tiny->fourth, "P3");
    EXPECT_TRUE(tiny->hasFifth);
    const auto unpaged = CitedArticle::parse("SMITH J, 1990, v12, J BIOL CHEM");
    ASSERT_TRUE(unpaged);
    EXPECT_EQ(unpaged->fourth, "J BIOL CHEM");
    EXPECT_FALSE(unpaged->hasFifth);
    // The third part must begin with V, in either case, or there is no article; two parts are too
    // few.
    EXPECT_FALSE(CitedArticle::parse("SMITH J, 1990, IN PRESS, P34, J X"));
    EXPECT_FALSE(CitedArticle::parse("SMITH J, 1990"));
}

// A true answer is proved by making both keys and comparing them; a false one is held only against
// the table here, and against the keys in the test below. A hyphen counts in SMITH-JONES A but not
// in the initials of SMITH A-B.
TEST(CitedArticle, TheSearchKeyIsLeftUnmadeOnlyWhereItEqualsTheKey) {
    const struct {
        std::string_view reference;
        bool searchKeyIsKey;
    } cases[] = {
        {"SMITH JA, 1990, V12, P34, J X", true},
        {"smith ja, 1990, v12, p34, J X", true},
        {"SMITH, 1990, V12, P34, J X", true},
        {"SMITH, 1990, V12, P, J X", false},  // no page, so no search key
        {"SMITH  J, 1990, V12, P34, J X", true},
        {"VAN - RAAN AFJ, 1990, V12, P34, J X", false},
        {"VAN - AFJ, 1990, V12, P34, J X", true},
        {"VAN RAAN AFJ, 1990, V12, P34, J X", false},
        {"SMITH-JONES A, 1990, V12, P34, J X", false},
        {"SMITH A-B, 1990, V12, P34, J X", true},
        {"SMITH J, 1990, V12-13, P34, J X", false},
        {"SMITH J, 1990, V12, PA34, J X", false},
        {"SMITH J, 1990, V12, P34A, J X", false},
        {"SMITH J, 1990, V12, J X, DOI 10.1/a", false},
        {"SMITH J, 1990 1-2, V12, P34, J X", true},  // the year is in both as it stands
        {"SM J, 1, V1, P3, J X", true},
        {"SM J, 1, V1-, P3, J X", false},
        {"SMITHSONIANWESTINGHOUSEMACKENZIEROBERTSONFITZGERALDS J, 1990, V12, P34, J X", true},
        {"SMITHSONIANWESTINGHOUSEMACKENZIEROBERTSONFITZGERALDS J, 1990, V12, P3A, J X", false},
        {"SMITHSONIANWESTINGHOUSE-MACKENZIE J, 1990, V12, P34, J X", false},
        {"SMITHSONIANWESTINGHOUSE J K, 1990, V12, P34, J X", false},
    };
    // Both strings serve all the cases, so making a key has to replace what the string held; after
    // a false row only the first has been made anew.
    std::string key, searchKey;
    for (const auto& [reference, searchKeyIsKey] : cases) {
        const auto article = CitedArticle::parse(reference);
        ASSERT_TRUE(article && article->makeKey(key)) << reference;
        EXPECT_EQ(article->searchKeyIsKey(), searchKeyIsKey) << reference;
        if (article->searchKeyIsKey()) {
            ASSERT_TRUE(article->makeSearchKey(searchKey)) << reference;
            EXPECT_TRUE(equalText(searchKey, key)) << reference;
        }
    }
}

// References of every length, over the characters that tell the keys apart in a quarter of their parts, are cut as
// split() cuts them, and their keys are alike where both are made alike.
TEST(CitedArticle, ReferencesOfEveryLengthAreCutAndComparedAsPlainlyDone) {
    // The engine starts from its fixed default seed, so a failing round comes back when the test
    // is run again.
    std::mt19937 engine;
    const auto part = [&](std::string_view first, std::string_view plain, std::string_view telling,
                          std::size_t longest) {
        const std::string_view letters = engine() % 4 == 0 ? telling : plain;
        std::string made(first);
        // An empty alphabet gives the first text alone and keeps the remainder below from dividing
        // by zero.
        for (std::size_t size = letters.empty() ? 0 : engine() % (longest + 1); size > 0; --size) {
            made += letters[engine() % letters.size()];
        }
        return made;
    };
    std::size_t alike = 0, unlike = 0;
    std::string key, searchKey;
    for (int round = 0; round < 20000; ++round) {
        // The telling letters after the author hold a comma and a blank, so a part may itself
        // contain a separator. "SM , J, 19, V1" is then cut into "SM ", "J" and "19", whose third
        // part is no volume, and no article may come of it.
        const std::string reference =
            concat(part("S", "Ms", "SM-", 50), engine() % 4 == 0 ? "" : part(" ", "", " -M,", 3) + "J", ", ",
                   part("", "19", "9 -", 5), ", ", part("V", "12", "12-E", 4), ", ", part("P", "12", "12pA- ", 4),
                   engine() % 4 == 0 ? "" : ", J X");
        const auto article = CitedArticle::parse(reference);
        const Views parts = split(reference, ", ");
        ASSERT_EQ(article.has_value(), parts.size() >= 3 && startsWithText(parts[2], "V")) << reference;
        if (!article) continue;
        ASSERT_EQ(Views({article->author, article->year, article->volume}), Views(parts.begin(), parts.begin() + 3))
            << reference;
        ASSERT_EQ(article->fourth, parts.size() > 3 ? parts[3] : std::string_view()) << reference;
        ASSERT_EQ(article->hasFifth, parts.size() > 4) << reference;
        // Where either key cannot be made, this is false before the comparison, so a string left
        // from an earlier round is not compared.
        const bool madeAlike = article->makeKey(key) && article->makeSearchKey(searchKey) && equalText(key, searchKey);
        ASSERT_EQ(article->searchKeyIsKey(), madeAlike) << reference;
        ++(madeAlike ? alike : unlike);
    }
    // Guards the loop itself: were nearly all references of one kind, the comparison above would
    // pass while testing little.
    EXPECT_GT(alike, 1000u);
    EXPECT_GT(unlike, 1000u);
}

}  // namespace
}  // namespace corvilan::citation
