// Looking for the units of the selected file inside the lines of a second file.

#include "classify/commands.h"
#include "classify/frame.h"
#include "classify/substring_index.h"

namespace corvilan::classify {
namespace {

SubstringIndex readSearchFile(Workbench& bench) { return SubstringIndex(bench.work(), readTypedFile(bench).readAll()); }

void requireLines(const SubstringIndex& lines, const Path& file) {
    if (lines.size() == 0) failAt(file, 0, "the file is empty");
}

/// Whether the place follows a character that comes before "a" in the code page, such as a blank, a TAB or a capital.
bool beginsWord(std::string_view line, std::size_t offset) { return offset > 0 && codeOf(line[offset - 1]) < 'a'; }

}  // namespace

/// Add data classify > Add classification to out-file - substring match
void AddClassSubstring_Click(Workbench& bench) {
    bench.describe(descriptionWith(sameUnitsParagraph));
    refusePlaceholder(bench);
    Classification::checkFirst(bench);
    const WorkTime stopwatch(bench);
    SubstringIndex claRows = readSearchFile(bench);
    requireLines(claRows, bench.typedPath());
    classifyByDocnr(bench, stopwatch, [&](std::string_view unit) -> std::optional<std::string_view> {
        const auto hit = claRows.firstLineWith(unit);
        if (!hit) return std::nullopt;
        return afterFirstTab(claRows[*hit]);
    });
}

/// Add data classify > Search a word in another list
void AddSubstart_Click(Workbench& bench) {
    bench.describe(
        "This procedure searches the words in the second column of selected file in the file that is in the 'new file "
        "name box'. It searches every occurrence in each line and prints the result in filenamne.cll.");
    refusePlaceholder(bench);
    Classification::checkFirst(bench);
    const WorkTime stopwatch(bench);
    SubstringIndex lines = readSearchFile(bench);
    Classification files(bench);
    std::int64_t found = 0;
    if (!files.input.atEnd()) requireLines(lines, bench.typedPath());  // an empty input needs no search file
    files.input.forEach([&](std::string_view row) {
        const std::int64_t foundBefore = found;
        std::size_t lastLine = npos;
        std::string_view identifier;
        lines.forEachOccurrence(afterFirstTab(row), [&](std::size_t number, std::size_t offset) {
            ++found;
            bench.progress([&] { return concat(foundText(found), "  ", row); });
            const std::string_view line = lines[number];
            if (!beginsWord(line, offset)) return;
            if (std::exchange(lastLine, number) != number) identifier = docPrefix(line);
            files.classified.line(identifier, offset + 1, '\t', splitAtTab(row).first, '\t', line.size());
        });
        if (found == foundBefore) files.unclassified.line(row);
    });
    finish(bench, concat("Sec: ", stopwatch.secondsText(), " Found: ", found, " See ", files.classified.path(),
                         " Also check ", files.unclassified.path(), " for not found."));
}

/// Add data classify > Search a string in a string
void SearchStringString_Click(Workbench& bench) {
    bench.describe(
        "This procedure searches each row from the selected file as substrings in the file typed in new file name "
        "box. The rows found will be in filename.css!");
    refusePlaceholder(bench);
    checkFilesFirst(bench, {"css"});
    const WorkTime stopwatch(bench);
    LineReader strings = readTypedFile(bench);
    // Each file takes the time of its reading.
    LongWork::Stages stages(strings.work(),
                            {{"strings", bytesToRead(strings.path())}, {"rows", bytesToRead(bench.selectedFile())}});
    stages.start("strings");
    SubstringIndex lines(strings.work(), strings.readAll());
    stages.start("rows");
    std::int64_t searched = 0;
    std::int64_t found = 0;
    const Path output = editRows(bench, bench.selectedFile(), bench.derivedPath("css"), [&](std::string_view row) {
        requireLines(lines, bench.typedPath());  // here, as an empty input needs no search file
        const auto hit = lines.firstLineWith(row);
        ++searched;
        found += hit.has_value();
        bench.progress(
            [&] { return concat("Searched: ", searched, hit ? concat(" and ", found, " found strings") : ""); });
        return hit ? lines[*hit] : row;
    });
    finish(bench, concat("Sec: ", stopwatch.secondsText(), " Found: ", found, " see: ", output));
}

}  // namespace corvilan::classify
