/*
 * Tests the rules that tell addresses from initials, notes and names, and that decide when two
 * spellings are one address. Most tests run through a table of inputs and expected results and
 * print the input when a row fails, so a new case is usually just a new row. The tests of
 * RecordAddresses also depend on the order of calls: a record's addresses are added first, and its
 * corresponding address is then compared with them.
 */
#include "normalise/address_rules.h"

#include <gmock/gmock.h>

#include "common/rows.h"

namespace corvilan::normalise {
namespace {

using ::testing::ElementsAreArray;

TEST(AddressRules, AnAuthorsInitialsAreNotACountrys) {
    // Initials need a capital and a closing full stop: "S.N" and "s.n." each lack one of these.
    // "U.K." and "U.S.A." have the same form as initials and are still refused, so the form alone
    // cannot decide.
    const std::pair<std::string_view, bool> cases[] = {
        {"S.N.", true},    {"M.B.-P.", true},     {"O.K.J.", true}, {"J. M.", true},
        {"Ch.", true},     {"\xC3\x81.B.", true},  // a letter beyond ASCII counts as a capital
        {"U.S.A.", false}, {"U.K.", false},       {"U.S.", false},  {"IMSS", false},
        {"S.N", false},    {"s.n.", false},       {"Spain", false}, {"", false},
    };
    for (const auto& [name, initials] : cases) EXPECT_EQ(isAuthorsInitials(name), initials) << name;
}

TEST(AddressRules, AnAddressEndsAtItsLastPart) {
    // Each row gives an address and what should be left of it. Notes go together with the full
    // stop after them, and two notes in a row both go. An address that consists of a note alone is
    // kept whole, so that the result is not empty. Some literals are split after a hexadecimal
    // escape because the next letter, b, would otherwise be read as one more digit of it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        // the identifiers of the institution and the initials of the authors who work there are notes
        {"Novo Nordisk, S\xC3\xB8"
         "borg, Denmark (D.H., O.K.J., R.S.).",
         "Novo Nordisk, S\xC3\xB8"
         "borg, Denmark"},
        {"the Department of Pediatrics, University of Toronto, Toronto, Canada (C.O.)",
         "the Department of Pediatrics, University of Toronto, Toronto, Canada"},
        {"College of Environmental and Resource Sciences, Zhejiang University, Hangzhou, China (GRID:grid.13402.34) "
         "(ISNI:0000 0004 1759 700X)",
         "College of Environmental and Resource Sciences, Zhejiang University, Hangzhou, China"},
        {"Department of Geography, University of Toronto, Toronto, Canada (ROR:https://ror.org/03dbr7087)",
         "Department of Geography, University of Toronto, Toronto, Canada"},
        // a bracket that is a part of its own, an institution's, or a country's initials stays, as does the full stop
        {"Centro de Estudios Avanzados en Ciencias de la Tierra, Universidad de Jaen, 23071 Jaen, (Spain).",
         "Centro de Estudios Avanzados en Ciencias de la Tierra, Universidad de Jaen, 23071 Jaen, (Spain)."},
        {"Health Research Coordination, Instituto Mexicano del Seguro Social (IMSS)",
         "Health Research Coordination, Instituto Mexicano del Seguro Social (IMSS)"},
        {"Department of Zoology, University of Oxford, Oxford (U.K.).",
         "Department of Zoology, University of Oxford, Oxford (U.K.)."},
        {"Univ Jaen, Escuela Politecn Super, Dept Informat, Jaen 23071, Spain.",
         "Univ Jaen, Escuela Politecn Super, Dept Informat, Jaen 23071, Spain."},
        {"(D.H.)", "(D.H.)"},  // nothing before the note
    };
    for (const auto& [address, ended] : cases) EXPECT_EQ(withoutNotesAfterAddress(address), ended) << address;
}

// Two spellings are one address if one merely adds parts to the other or leaves some out. They are
// two if each writes something different in the same place, as Minneapolis and St Paul, or Hosp 2
// and Hosp 1.
TEST(AddressRules, ACorrespondingAddressIsTheRecordsWhereItAddsOrLeavesOutParts) {
    struct Case {
        std::string_view record;
        std::string_view corresponding;
        bool isTheRecords;  // else it is an address of its own
    };
    const Case cases[] = {
        // a postal code or a street number
        {"Miami Univ, Farmer Sch Business, Oxford, OH USA", "Miami Univ, Farmer Sch Business, Oxford, OH 45056 USA",
         true},
        {"Univ Tubingen, Sch Med, Tubingen, Germany",
         "Univ Tubingen, Sch Med, Schaffhausenstr 77, D-72072 Tubingen, Germany", true},
        // parts left out, and other letter case, order, blanks and full stops
        {"Univ Michigan, Sch Business Adm, Ann Arbor, MI 48109 USA", "UNIV. MICHIGAN,ANN ARBOR, MI 48109 USA", true},
        // another city, or numbers that both write
        {"Univ Minnesota, Dept Soil Water & Climate, Minneapolis, MN USA",
         "Univ Minnesota, Dept Soil Water & Climate, St Paul, MN 55108 USA", false},
        {"Zhengzhou Univ, Affiliated Hosp 2, Zhengzhou, Peoples R China",
         "Zhengzhou Univ, Affiliated Hosp 1, Dept Thorac Surg, Zhengzhou 450052, Peoples R China", false},
    };
    for (const auto& [record, corresponding, isTheRecords] : cases) {
        // Each row starts with an empty collection, so that an address from an earlier row cannot
        // match.
        RecordAddresses known;
        known.add("1", record);
        const std::string row = concat("1\t", corresponding);
        const std::string recordRow = concat("1\t", record);
        // The result is the row to use for the corresponding address: the record's own row if both
        // are one address, else the row passed in. In the first case the postal code 45056 is the
        // only addition, so the row without it comes back.
        EXPECT_EQ(known.addCorresponding("1", corresponding, row), isTheRecords ? recordRow : row) << corresponding;
        // Every record address in the table already names its country, so none may give way to the
        // corresponding one.
        EXPECT_FALSE(known.replacedAny());
        // another record's address is no address of this one
        RecordAddresses other;
        // The same address is now known under record 2 only. Asked for record 1, even the rows
        // marked true must get their own row back.
        other.add("2", record);
        EXPECT_EQ(other.addCorresponding("1", corresponding, row), row);
    }
}

TEST(AddressRules, ACorrespondingAddressWithTheCountryTakesThePlaceOfOneWithout) {
    // The first address lacks the country and the second has it. The corresponding address repeats
    // the first and adds the state, the postal code and the country, so it should replace the
    // first and leave the second alone.
    RecordAddresses known;
    known.add("7", "Univ Nebraska, Sch Nat Resources, Lincoln");
    known.add("7", "Univ Lund, Dept Biol, Lund, Sweden");
    const std::string_view row = "7\tUniv Nebraska, Sch Nat Resources, Lincoln, NE 68583 USA";
    // Here the new row itself comes back, although both are one address, because it is the fuller
    // of the two.
    EXPECT_EQ(known.addCorresponding("7", afterFirstTab(row), row), row);
    EXPECT_TRUE(known.replacedAny());
    // The replaced address is found again in capitals, without a blank after a comma and with a
    // full stop at the end, so the lookup must not depend on such differences.
    EXPECT_TRUE(known.isReplaced("7", "UNIV NEBRASKA, SCH NAT RESOURCES,LINCOLN."));
    // A replacement concerns one address of one record: neither the record's other address nor the
    // same text under record 8 counts as replaced.
    EXPECT_FALSE(known.isReplaced("7", "Univ Lund, Dept Biol, Lund, Sweden"));
    EXPECT_FALSE(known.isReplaced("8", "Univ Nebraska, Sch Nat Resources, Lincoln"));
    // a second corresponding address of the record is one with the first
    EXPECT_EQ(known.addCorresponding("7", "Univ Nebraska, Lincoln, NE USA", "7\tUniv Nebraska, Lincoln, NE USA"), row);
}

TEST(AddressRules, MedlinesAffiliationsInAC1FieldEndInAFullStopOrAnEmail) {
    struct Case {
        std::string_view withNames;
        std::string_view field;
        bool affiliations;
    };
    // An empty withNames stands for a field without names. The second row is accepted although it
    // ends in an email address and not in a full stop. The third ends in a full stop and is
    // refused because names in brackets come before the address. In the last, a full stop after
    // the first address does not help, since the last address has none.
    const Case cases[] = {
        {"",
         "Department of Environmental Science, Radboud University Nijmegen, P.O. Box9010, Nijmegen, The Netherlands.",
         true},
        {"",
         "Department of Environmental Sciences and Engineering, Fudan University, Shanghai 200433, PR China; Institute "
         "of Green Investment, Detao Group, Shanghai 201620, PR China. Electronic address: xuxi@detaoma.com",
         true},
        // Web of Science's own records: names in brackets, or no full stop at the end of the last address
        {"[Garcia, Jose Manuel Fuertes] Univ Jaen, Escuela Politecn Super, Dept Informat, Jaen 23071, Spain.",
         "Univ Jaen, Escuela Politecn Super, Dept Informat, Jaen 23071, Spain.", false},
        {"", "Univ Michigan, Sch Business Adm, Ann Arbor, MI 48109 USA", false},
        {"", "Department of Biology, University of Lund, Lund, Sweden.; Univ Oslo, Oslo, Norway", false},
    };
    for (const auto& [withNames, field, affiliations] : cases) {
        // For a row without names the field is passed as both arguments.
        EXPECT_EQ(holdsAffiliations(withNames.empty() ? field : withNames, field), affiliations) << field;
    }
}

TEST(AddressRules, AReprintUnitGivesTheAddressesWithoutTheNames) {
    // Just one name counts as an author here. Another one in the table is recognised by the mark
    // in brackets after it, while a name without a mark is removed only if this function knows it.
    const auto isAuthor = [](std::string_view name) { return equalText(name, "Roe, P"); };
    // Each unit is paired with the addresses it should give, in order. A unit may hold several
    // authors, with a comma or a semicolon before the address. Parts that hold an email, or
    // nothing, give no address, so two units expect an empty list. The address in capitals starts
    // like a name and initials but is no known author, so it must come back whole.
    const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
        {"Roe, P (corresponding author), Univ B, City B, Country B", {"Univ B, City B, Country B"}},
        {"Roe, P (corresponding author), Univ B, City B, Country B; Poe, E; Lee, K (corresponding author), Univ C, "
         "City C, Country C",
         {"Univ B, City B, Country B", "Univ C, City C, Country C"}},
        {"Roe, P (reprint author), Univ B, City B, Country B", {"Univ B, City B, Country B"}},
        {"Roe, P (\xE9\x80\x9A\xE8\xAE\xAF\xE4\xBD\x9C\xE8\x80\x85)\xEF\xBC\x8CUniv B, City B, Country B",
         {"Univ B, City B, Country B"}},
        {"Roe, P; Univ B, City B, Country B; email: roe@b.edu", {"Univ B, City B, Country B"}},
        {"Roe, P, Univ B, City B, Country B", {"Univ B, City B, Country B"}},
        // the shape of a name is not enough
        {"UNIV MICHIGAN, SCH BUSINESS ADM, ANN ARBOR, MI 48109 USA",
         {"UNIV MICHIGAN, SCH BUSINESS ADM, ANN ARBOR, MI 48109 USA"}},
        {"email: roe@b.edu", {}},
        {"; ; email:", {}},
    };
    for (const auto& [unit, addresses] : cases) {
        std::vector<std::string_view> found;
        // The views are compared after the call has ended, so they must point into the unit and
        // not into a buffer of the function.
        forEachReprintAddress(unit, isAuthor, [&](std::string_view address) { found.push_back(address); });
        // The matcher checks number and order as well, so an address given twice would fail, and
        // an empty list demands that the callback was not called.
        EXPECT_THAT(found, ElementsAreArray(addresses)) << unit;
    }
}

}  // namespace
}  // namespace corvilan::normalise
