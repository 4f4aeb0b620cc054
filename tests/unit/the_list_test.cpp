/*
 * Checks that a copied list behaves as a value: its rows, marks and typed texts stay as they were
 * when the other side changes. Such a copy can therefore be kept as an earlier state and given to
 * putBack later.
 */
#include "shell/the_list.h"

#include <gmock/gmock.h>

#include <functional>

namespace corvilan {
namespace {

using ::testing::ElementsAre;

TheList listOf(std::initializer_list<std::string_view> texts) {
    TheList list;
    for (const std::string_view text : texts) list.add(text);
    return list;
}

/// A copy shares its rows with the original, and neither sees a change that the other makes.
TEST(TheList, ACopyKeepsItsRowsWhateverChangesTheOriginal) {
    // Each change runs on a list with a marked first row. One of them gives replace() the list's
    // own rows, so it must not lose them before it has read them.
    const std::function<void(TheList&)> changes[] = {
        [](TheList& list) { list.add("c"); },
        [](TheList& list) { list.setText(0, "z"); },
        [](TheList& list) { list.setMarked(1, true); },
        [](TheList& list) { list.removeFirstColumn(); },
        [](TheList& list) { list.clear(); },
        [](TheList& list) { list.replace(list.rows()); },
        [](TheList& list) {
            list.addTyped(TypedText("M\xC3\xBCller"));
            list.encodeTyped(Encoding::Windows1252);
        },
    };
    for (const auto& change : changes) {
        TheList original = listOf({"1\ta", "2\tb"});
        original.setMarked(0, true);
        const TheList copy = original;
        change(original);
        EXPECT_NE(copy, original);
        EXPECT_THAT(copy.rows(), ElementsAre("1\ta", "2\tb"));
        EXPECT_THAT(copy.markedRows(), ElementsAre("1\ta"));

        // The same change the other way round: now the copy's own copy changes, and copy must
        // stay.
        TheList changedCopy = copy;
        change(changedCopy);
        EXPECT_EQ(changedCopy.rows(), original.rows());
        EXPECT_THAT(copy.rows(), ElementsAre("1\ta", "2\tb"));
    }
}

TEST(TheList, PutBackTakesTheEarlierRowsAndTypedTexts) {
    TheList list;
    list.addTyped(TypedText("M\xC3\xBCller"));
    const TheList earlier = list;
    // Setting a text drops the typed one behind the row, so putBack has more than the rows to
    // bring back.
    list.setText(0, "Smith");
    EXPECT_FALSE(list.holdsTypedBeyondAscii());
    list.putBack(earlier);
    EXPECT_EQ(list, earlier);
    EXPECT_TRUE(list.holdsTypedBeyondAscii());
    list.encodeTyped(Encoding::Windows1252);
    EXPECT_EQ(list[0],
              "M\xFC"
              "ller");
    EXPECT_EQ(earlier[0], "M\xC3\xBCller");
}

}  // namespace
}  // namespace corvilan
