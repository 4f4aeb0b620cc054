// Turns the UTF-8 of common accented letters into single bytes.

#include <algorithm>

#include "common/encoding.h"
#include "normalise/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::normalise {
namespace {

struct Repair {
    std::string_view bytes, latin1, plain;
};

/// The first match counts.
constexpr Repair repairs[] = {
    {"Ä\x83", "a", "A\x83"},  // In Latin-1 these are the two bytes of a UTF-8 "ă".
    {"Ö", "\xD6", "O"},      {"ö", "\xF6", "o"}, {"Å", "\xC5", "A"},  {"å", "\xE5", "a"}, {"Ä", "\xC4", "A"},
    {"ä", "\xE4", "a"},      {"ü", "\xFC", "u"}, {"ù", "\xF9", "u"},  {"Ø", "\xD8", "O"}, {"ø", "\xF8", "o"},
    {"Ó", "\xD3", "O"},      {"ó", "\xF3", "o"}, {"ò", "\xF2", "o"},  {"õ", "\xF5", "o"}, {"è", "\xE8", "e"},
    {"é", "\xE9", "e"},      {"ê", "\xEA", "e"}, {"ë", "\xEB", "e"},  {"É", "\xC9", "E"}, {"ễ", "e", "e"},
    {"ú", "\xFA", "u"},      {"Ü", "\xDC", "U"}, {"ô", "\xF4", "o"},  {"ì", "\xEC", "i"}, {"Á", "\xC1", "A"},
    {"á", "\xE1", "a"},      {"à", "\xE0", "a"}, {"â", "\xE2", "a"},  {"ã", "\xE3", "a"}, {"ă", "a", "a"},
    {"ç", "\xE7", "c"},      {"í", "\xED", "i"}, {"ï", "\xEF", "i"},  {"î", "\xEE", "i"}, {"ñ", "\xF1", "n"},
    {"ý", "\xFD", "y"},      {"ß", "\xDF", "s"}, {"æ", "\xE6", "ae"}, {"Þ", "T", "T"},    {"\xFC", "\xFC", "u"},
    {"\xE3", "\xE3", "a"},
};

/// Only lines with an "Ã" or an "ã", read as single bytes, are repaired.
bool needsRepair(std::string_view line) { return line.find('\xC3') != npos || line.find('\xE3') != npos; }

/// Writes what stands for the start of `text`, and returns the number of bytes used up.
std::size_t repairFirst(std::string_view text, bool plainLetters, LineWriter& out) {
    const auto repair = std::ranges::find_if(repairs, [&](const Repair& r) { return text.starts_with(r.bytes); });
    if (repair == std::end(repairs) || repair->bytes.size() < utf8SequenceLength(text, 0)) {
        out.write(text.front());
        return 1;
    }
    out.write(plainLetters ? repair->plain : repair->latin1);
    return repair->bytes.size();
}

void writeRepaired(std::string_view line, bool plainLetters, LineWriter& out) {
    if (!needsRepair(line)) return out.line(line);
    while (!line.empty()) {
        const std::string_view ascii(line.begin(), std::ranges::find_if(line, isBeyondAscii));
        out.write(ascii);
        line.remove_prefix(ascii.size());
        if (!line.empty()) line.remove_prefix(repairFirst(line, plainLetters, out));
    }
    out.line();
}

}  // namespace

/// Edit out-files > Unicode to ASCII
void UTFtoAsccii_Click(Workbench& bench) {
    bench.describe(windows1252FromUtf8("Will replace UTFs into ASCII for ÅåÄäÖö etc. Makes filename.asc"));
    const Path input = bench.useSelectedFile();
    bench.checkFilesFirst({input}, {bench.derivedPath("asc")});
    const bool plainLetters = bench.ask("Do you wish to convert to Web of Science characters?");
    std::int64_t lines = 0;
    const Path output = editRows(bench, input, bench.derivedPath("asc"), [&](std::string_view line, LineWriter& out) {
        ++lines;
        writeRepaired(line, plainLetters, out);
    });
    bench.showEvenIfHidden(output, outfile::filledInReady(lines, output));
}

}  // namespace corvilan::normalise
