/*
 * Tests texts against a unit whose blanks and signs are wildcards. The constructor checks the
 * bracket lists once, and that verdict decides whether the other methods read signs and brackets
 * as wildcards or as plain characters. The unit is held unchanged, so blanks turn into asterisks
 * only as they are read or written out.
 */
#include "classify/wildcard_pattern.h"

#include <algorithm>

#include "common/long_work.h"
#include "common/text.h"

namespace corvilan::classify {
namespace {

char withBlankAsAsterisk(char c) { return c == ' ' ? '*' : c; }

/// Whether test(first, last) holds for a range of the list, which comes with its brackets. A single character is a
/// range too.
template <class Test>
bool anyRange(std::string_view list, Test test) {
    const std::string_view members = dropLast(list, 1).substr(list[1] == '!' ? 2 : 1);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A hyphen between two members stands for their range, so "[a-c]" tests a to a, a to c and
        // c to c. At either end of the list it stands for itself.
        const std::size_t reach = members[i] == '-' && i > 0 && i + 1 < members.size() ? 1 : 0;
        if (test(withBlankAsAsterisk(members[i - reach]), withBlankAsAsterisk(members[i + reach]))) return true;
    }
    return false;
}

bool hasSoundLists(std::string_view unit) {
    const auto falls = [](char first, char last) { return rankOf(first) > rankOf(last); };
    for (std::size_t open; (open = unit.find('[')) != npos;) {
        const std::size_t close = unit.find(']', open);
        if (close == npos || anyRange(unit.substr(open, close + 1 - open), falls)) return false;
        unit.remove_prefix(close + 1);
    }
    return true;
}

bool takes(std::string_view wildcard, char c) {
    if (wildcard.front() == '?') return true;
    if (wildcard.front() == '#') return isDigit(c);
    // The comparison turns the answer round for a list that begins with "!". "[!]" has no members,
    // so it takes any one character.
    return anyRange(wildcard, [c](char first, char last) { return isBetween(c, first, last); }) != (wildcard[1] == '!');
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view unit, bool openEnd)
    : unit_(unit), openEnd_(openEnd), isWellFormed_(hasSoundLists(unit)) {}

bool WildcardPattern::matches(LongWork& work, std::string_view text) const {
    // After a mismatch it is enough to let the last asterisk take one character more.
    std::size_t afterRun = npos;
    std::size_t runEnd = 0;
    for (std::size_t at = 0, taken = 0;;) {
        if (at == unit_.size()) {
            if (openEnd_ || taken == text.size()) return true;
        } else if (isRun(unit_[at])) {
            afterRun = ++at;
            runEnd = taken;
            continue;
        } else if (!isSingleWildcard(unit_[at])) {
            // A longer run would leave even less text, so going back to the asterisk cannot help.
            if (taken == text.size()) return false;
            if (equalChar(unit_[at++], text[taken++])) continue;
        } else {
            const std::string_view wildcard = elementAt(at);
            at += wildcard.size();
            // An empty list needs no character, so this must come before the test for the end of
            // the text.
            if (wildcard == "[]") continue;
            if (taken == text.size()) return false;
            if (takes(wildcard, text[taken++])) continue;
        }
        if (afterRun == npos) return false;
        work.keepAlive();
        at = afterRun;
        taken = ++runEnd;
        // A literal after the asterisk lets the run jump to where it next occurs: with "a b" and
        // "axxb", the mismatch at the first x moves runEnd from 1 to 3.
        if (at < unit_.size() && !isSingleWildcard(unit_[at])) {
            while (runEnd < text.size() && !equalChar(unit_[at], text[runEnd])) taken = ++runEnd;
        }
    }
}

std::vector<std::string> WildcardPattern::literalPieces() const {
    std::vector<std::string> pieces(1);
    bool afterWildcard = false;
    for (std::size_t at = 0; at < unit_.size(); at += elementAt(at).size()) {
        const bool isWildcard = isRun(unit_[at]) || isSingleWildcard(unit_[at]);
        // Only a literal after a wildcard opens a piece: "a**b" gives "a" and "b", "*a" an empty
        // piece and "a", and "a*" just "a".
        if (!isWildcard) (afterWildcard ? pieces.emplace_back() : pieces.back()) += unit_[at];
        afterWildcard = isWildcard;
    }
    return pieces;
}

std::string WildcardPattern::text() const {
    std::string written(unit_);
    std::transform(written.begin(), written.end(), written.begin(), withBlankAsAsterisk);
    if (openEnd_) written += '*';
    return written;
}

std::string_view WildcardPattern::elementAt(std::size_t at) const {
    return unit_.substr(at, unit_[at] == '[' && isWellFormed_ ? unit_.find(']', at) + 1 - at : 1);
}

}  // namespace corvilan::classify
