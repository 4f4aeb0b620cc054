/*
 * Checks what an expect step states against the bench, the host or a file, and throws an Error
 * where it does not hold. Player::expect takes the first word as the kind, fetches the actual
 * value and hands it with the expected one to a require function, which words the error with both
 * sides escaped. Player::play turns that error into the failure that ends the case. Messages and
 * requests are those since the last run step began, because Player::run clears both.
 */
#include <algorithm>
#include <filesystem>

#include "runner/player.h"

namespace corvilan {
namespace {

using Texts = std::vector<std::string>;

std::string shown(std::string_view bytes) {
    // The limit counts bytes before they are escaped, so the printed text can be longer: 2000 zero
    // bytes print as 8000 characters.
    constexpr std::size_t longest = 2000;
    return concat('"', escaped(bytes.substr(0, longest)), bytes.size() > longest ? "\"..." : "\"");
}

void requireEqual(std::string_view what, std::string_view actual, std::string_view expected) {
    if (actual != expected) throw Error(concat(what, " is ", shown(actual), "\n  expected ", shown(expected)));
}

// One text that holds the part is enough. An empty part is found in every text but not in an empty
// list, so "expect message" without a text holds as soon as one message was shown.
void requireAnyContains(std::string_view what, const Texts& texts, std::string_view part) {
    std::string seen;
    for (const std::string& text : texts) {
        if (text.find(part) != npos) return;
        appendTo(seen, "\n  found ", shown(text));
    }
    throw Error(concat(shown(part), " is not in ", what, seen));
}

void requireRows(std::string_view what, const Texts& actual, const Texts& expected) {
    if (actual == expected) return;
    // The form with four iterators stops at the end of the shorter list. With rows a, b where a,
    // b, c are expected, got is the end, so row 3 is reported as missing.
    const auto [got, wanted] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    throw Error(concat(what, " has ", actual.size(), " rows, and row ", got - actual.begin() + 1, " is ",
                       got == actual.end() ? "missing" : shown(*got), "\n  expected ",
                       wanted == expected.end() ? "no such row" : shown(*wanted)));
}

// A file that ends in CR LF leaves an empty last piece, which is checked and then dropped:
// "a\r\nb\r\n" splits into a, b and an empty piece and gives two rows.
Texts rowsOf(std::string_view name, std::string_view bytes) {
    const std::vector<std::string_view> pieces = split(bytes, "\r\n");
    if (!pieces.back().empty()) throw Error(concat(name, " ends without CR LF: ", shown(pieces.back())));
    return {pieces.begin(), pieces.end() - 1};
}

Texts sorted(Texts texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

void Player::expect(Arguments& arguments) {
    const std::string kind = arguments.word();
    if (kind == "file" || kind == "rows" || kind == "bytes" || kind == "contains" || kind == "absent") {
        expectOfFile(kind, inCaseFolder(arguments.word()), arguments);
    } else if (kind == "list") {
        const auto rows = bench_.list.rows();
        requireRows("The List", {rows.begin(), rows.end()}, arguments.block());
    } else if (kind == "selected") {
        expectSelected(arguments.word());
    } else if (kind == "box") {
        requireAnyContains("The Box", {bench_.box()}, arguments.text());
    } else if (kind == "message") {
        requireAnyContains("any message", host_.messages, arguments.text());
    } else if (kind == "request") {
        requireAnyContains("any request", host_.requests, arguments.text());
    } else if (kind == "clipboard") {
        requireEqual("the clipboard", host_.clipboardText, arguments.text());
    } else if (kind == "error") {
        // Player::run lets a failed command pass only if this expectation is the next step. Before
        // the first run the outcome is Completed, so the check fails.
        if (lastOutcome_ != Outcome::Failed) throw Error("the command did not end through its error trap");
    } else if (const auto option = checkBox(kind)) {
        requireEqual(kind, bench_.isTicked(*option) ? "1" : "0", arguments.word());
    } else {
        requireEqual(kind, textControl(kind), arguments.text());
    }
}

void Player::expectOfFile(const std::string& kind, const Path& path, Arguments& arguments) {
    const std::string_view name = fileNameOf(path);
    // This has to come before bytesOf, which throws for a file that is not there.
    if (kind == "absent") {
        if (std::filesystem::exists(path)) throw Error(concat(name, " exists"));
        return;
    }
    const std::string bytes = bytesOf(path);
    if (kind == "bytes") {
        requireEqual(name, bytes, arguments.text());
    } else if (kind == "contains") {
        requireAnyContains(name, {bytes}, arguments.text());
    } else if (kind == "rows") {
        // Both sides are sorted, so the order is free, but a row that occurs twice must still be
        // expected twice.
        requireRows(concat(name, ", sorted,"), sorted(rowsOf(name, bytes)), sorted(arguments.block()));
    } else if (const std::string expected = asLines(arguments.block()); bytes != expected) {
        requireRows(name, rowsOf(name, bytes), rowsOf(name, expected));
    }
}

// A name without a slash belongs to the folder of the file list, one with a slash starts at the
// case's folder. Other files may be selected too, but this one must also be the current file.
void Player::expectSelected(const std::string& name) {
    const Path file = name.find('/') == npos ? joinPath(bench_.files.folder(), name) : inCaseFolder(name);
    Texts selected = bench_.files.selectedNames();
    for (std::string& each : selected) each = joinPath(bench_.files.folder(), each);
    if (std::find(selected.begin(), selected.end(), file) == selected.end()) {
        throw Error(concat("the selection is ", shown(join(selected, ", ")), "\n  expected ", shown(file)));
    }
    requireEqual("the current file", bench_.state.CurrentFile, file);
}

}  // namespace corvilan
