#pragma once

#include <string_view>

#include "common/text_index.h"

namespace corvilan {

/// As the user is shown it: every word has one blank before and after it.
inline constexpr std::string_view builtInStopWords =
    " - 1 2 3 4 5 6 7 8 9 a about all also among an and are as at be been between both but by did do during "
    "each either for found from further had has have he her his how however if in into is it its made make "
    "many may more most must neither no nor not of on or same several should some such than that the their "
    "them there these they this those through to toward up upon used using was were what when whether which "
    "while who will with within would you ";
static_assert(builtInStopWords.size() == 447);

/// The blank-separated words of a stop-word list.
TextIndex stopWordsOf(std::string_view StopWordList);

}  // namespace corvilan
