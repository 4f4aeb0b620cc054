#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/text.h"

namespace corvilan::outfile {

/// Keeps, changes or drops each character of a text, and folds the runs of blanks that are left.
class CharacterFilter {
public:
    static constexpr char dropped = '\0';

    /// `resultOf` gives for a character the one to write, or `dropped`.
    template <class ResultOf>
    explicit CharacterFilter(ResultOf resultOf) {
        for (std::size_t code = 0; code < results_.size(); ++code) results_[code] = resultOf(static_cast<char>(code));
    }

    /// The view is valid until the next call.
    std::string_view operator()(std::string_view text) {
        if (buffer_.size() < text.size()) buffer_.resize(text.size());
        char* end = buffer_.data();
        bool afterBlank = false;
        // Bit operators, since branches on running text are guessed wrong all the time.
        for (const char c : text) {
            const char result = results_[codeOf(c)];
            const bool isBlank = result == ' ';
            const bool isSkipped = (result == dropped) | (isBlank & afterBlank);
            *end = result;
            end += !isSkipped;
            afterBlank = isBlank | (afterBlank & isSkipped);
        }
        return {buffer_.data(), end};
    }

private:
    std::array<char, 256> results_;
    std::string buffer_;
};

}  // namespace corvilan::outfile
