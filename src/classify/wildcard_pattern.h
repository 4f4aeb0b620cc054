#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/long_work.h"

namespace corvilan::classify {

/// A unit read as a pattern, in which each blank is an asterisk. "*" takes any run of characters, "?" one character,
/// "#" one digit, "[a-cx]" one of the list, "[!a-cx]" one that is not in it, and "[]" nothing. Letter case is ignored.
class WildcardPattern {
public:
    /// With an open end anything may follow. The unit must outlive the pattern.
    WildcardPattern(std::string_view unit, bool openEnd);

    /// False with an unclosed list or a falling range. Then blanks and the open end are the only wildcards.
    bool isWellFormed() const { return isWellFormed_; }

    /// The whole of the text.
    bool matches(LongWork& work, std::string_view text) const;

    /// What stands between the wildcards. A matching text begins with the first piece, which may be empty.
    std::vector<std::string> literalPieces() const;

    /// With its asterisks written out.
    std::string text() const;

private:
    bool isRun(char c) const { return c == ' ' || (c == '*' && isWellFormed_); }
    bool isSingleWildcard(char c) const { return (c == '?' || c == '#' || c == '[') && isWellFormed_; }

    /// A character or a bracket list.
    std::string_view elementAt(std::size_t at) const;

    std::string_view unit_;
    bool openEnd_;
    bool isWellFormed_;
};

}  // namespace corvilan::classify
