/*
 * Parses scenario text into cases and steps, and takes the steps apart for the player.
 * parseScenario leaves escapes as written; Arguments resolves them after it has cut out a word, a
 * text or a row, so an escaped blank does not end a word. escaped goes the other way, for error
 * messages.
 */
#include "runner/scenario.h"

#include <charconv>
#include <utility>

#include "common/errors.h"
#include "common/text.h"

namespace corvilan {
namespace {

// The letter at one place stands for the byte at the same place below, as t for a TAB, so both
// strings must keep the same order and length.
constexpr std::string_view escapeLetters = "trn\\s";
constexpr std::string_view escapedBytes = "\t\r\n\\ ";

}  // namespace

std::vector<Case> parseScenario(std::string_view text) {
    std::vector<Case> cases;
    int lineNumber = 0;
    forEachPiece(text, "\n", [&](std::string_view line) {
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Skipped lines are still counted, so that line numbers fit the file. They do not end a
        // block either: a row after a comment still joins the step before it.
        if (trim(line).empty() || line.starts_with('#')) return;
        if (line.starts_with("===")) return cases.push_back({std::string(trim(line.substr(3)))});
        if (cases.empty()) throw Error(concat("line ", lineNumber, " stands before the first ==="));
        std::vector<Step>& steps = cases.back().steps;
        if (line.starts_with('|') && !steps.empty()) {
            // One blank after the bar is dropped, so "|  a" gives a row that starts with a blank.
            // A bar with no step before it in its case becomes a step, which the player then
            // refuses.
            steps.back().block.emplace_back(line.substr(line.starts_with("| ") ? 2 : 1));
        } else {
            steps.push_back({lineNumber, std::string(line)});
        }
    });
    return cases;
}

std::string Arguments::word() {
    rest_ = trimLeft(rest_);
    if (rest_.empty()) throw Error("the step lacks a word");
    const std::string_view word = rest_.substr(0, rest_.find(' '));
    // Just one blank goes with the word, so further ones belong to a text that follows.
    rest_ = dropFirst(rest_, word.size() + 1);
    return unescaped(word);
}

std::string Arguments::text() { return unescaped(std::exchange(rest_, {})); }

std::vector<std::string> Arguments::block() {
    // This is set even if the block is empty, since it records that the step takes one.
    blockUsed_ = true;
    std::vector<std::string> rows;
    rows.reserve(step_.block.size());
    for (const std::string& row : step_.block) rows.push_back(unescaped(row));
    return rows;
}

void Arguments::requireAllUsed() const {
    if (!empty()) throw Error(concat("the step does not take ", inQuotes(rest_)));
    if (!blockUsed_ && !step_.block.empty()) throw Error("the step takes no block");
}

std::string Arguments::unescaped(std::string_view text) const {
    std::string bytes;
    // The text is read once from left to right and results are not read again, so a doubled
    // backslash before x41 gives the four characters \x41. A backslash that starts no known escape
    // stays as it is.
    while (!text.empty()) {
        const std::size_t letter = text.size() > 1 && text[0] == '\\' ? escapeLetters.find(text[1]) : npos;
        std::uint8_t code = 0;
        std::size_t used = 1;
        if (letter != npos) {
            bytes += escapedBytes[letter];
            used = 2;
        } else if (text.size() >= 4 && text.starts_with("\\x") &&
                   std::from_chars(text.data() + 2, text.data() + 4, code, 16).ptr == text.data() + 4) {
            bytes += static_cast<char>(code);
            used = 4;
        } else if (text.starts_with("{dir}")) {
            bytes += folder_;
            used = 5;
        } else {
            bytes += text[0];
        }
        text.remove_prefix(used);
    }
    return bytes;
}

std::string escaped(std::string_view bytes) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // A blank has an escape too but is left as it is, to keep messages readable.
        if (const std::size_t letter = escapedBytes.find(c); letter != npos && c != ' ') {
            appendTo(text, '\\', escapeLetters[letter]);
        } else if (codeOf(c) < 0x20 || codeOf(c) > 0x7E) {
            appendTo(text, "\\x", hexDigits[codeOf(c) >> 4], hexDigits[codeOf(c) & 15]);
        } else {
            text += c;
        }
    }
    return text;
}

std::string asLines(const std::vector<std::string>& rows) {
    std::string bytes;
    for (const std::string& row : rows) appendTo(bytes, row, "\r\n");
    return bytes;
}

}  // namespace corvilan
