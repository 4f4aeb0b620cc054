#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace corvilan {

/// Ends the running command through its error trap, which shows the description.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A fault in one row, found by code that does not know the file. LineReader::forEach and inFile add the place.
class RowError : public Error {
public:
    using Error::Error;

    /// The row's position, counted from 1, where the thrower knows it; otherwise 0.
    std::int64_t row = 0;
};

/// Ends the running command in its own words: an information box, or The Box, that holds exactly this text. It is not
/// an Error. An output that would replace a file is dropped, and a new one that nothing was written to is removed.
struct Refusal {
    std::string text;
    enum class Shown { InABox, InTheBox } shown = Shown::InABox;
};

/// Ends the running command without a word: the user pressed Cancel.
struct Cancelled {};

/// Ends the running command and all that called it: the window is closing.
struct Interrupted {};

}  // namespace corvilan
