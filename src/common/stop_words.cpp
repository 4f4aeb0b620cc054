/*
 * Splits a list at blanks and indexes the words; empty pieces, as doubled blanks give, are
 * skipped.
 */
#include "common/stop_words.h"

#include "common/text.h"

namespace corvilan {

TextIndex stopWordsOf(std::string_view StopWordList) {
    TextIndex words;
    forEachPiece(StopWordList, " ", [&](std::string_view word) {
        if (!word.empty()) words.insert(word);
    });
    return words;
}

}  // namespace corvilan
