/*
 * Holds the steps that the classifying commands share: building the box texts, checking and
 * reading the second file, opening the outputs, and recording misses. A Classification opens the
 * selected file, checks the two output paths and only then opens the writers. Its miss methods
 * write to both outputs, while counting hits is left to the command.
 */
#include "classify/frame.h"

#include <array>
#include <vector>

#include "common/numbers.h"

namespace corvilan::classify {
namespace {

// The check sits here so that it runs before the writers are opened: `input` is the first member,
// and members are initialised in the order of their declaration.
LineReader readSelectedFile(Workbench& bench) {
    LineReader input = bench.read(bench.selectedFile());
    bench.checkFilesFirst({}, {bench.derivedPath("cll"), bench.derivedPath("not")});
    return input;
}

}  // namespace

std::string descriptionWith(std::string_view firstParagraph) {
    return concat(firstParagraph, '\r', layoutParagraph, '\r', instructionParagraph);
}

void refusePlaceholder(const Workbench& bench, std::string_view kind) {
    const Path& typed = bench.typedPath();
    const std::size_t questionMark = typed.find('?');
    // A question mark counts only after the first character. An empty box passes here and is
    // refused by readTypedFile.
    if (typed == "0" || (questionMark != npos && questionMark > 0)) {
        throw Refusal{concat("You must enter the ", kind, " in the new file box!")};
    }
}

LineReader readTypedFile(Workbench& bench) {
    if (bench.typedPath().empty()) throw Error("The box 'Type new file name here' is empty.");
    return bench.read(bench.typedPath());
}

void checkFilesFirst(Workbench& bench, std::initializer_list<std::string_view> endings) {
    std::vector<Path> outputs;
    for (const std::string_view ending : endings) outputs.push_back(bench.derivedPath(ending));
    bench.checkFilesFirst(std::array{bench.selectedFile(), bench.typedPath()}, outputs);
}

void Classification::checkFirst(Workbench& bench) { checkFilesFirst(bench, {"cll", "not"}); }

Classification::Classification(Workbench& bench)
    : input(readSelectedFile(bench)),
      classified(bench.write(bench.derivedPath("cll"))),
      unclassified(bench.write(bench.derivedPath("not"))) {}

void Classification::missByDocnr(std::string_view row) {
    classified.line(docPrefix(row), notFound);
    unclassified.line(row);
}

void Classification::missByRow(std::string_view row) {
    classified.row(row, notFound);
    unclassified.line(row);
}

std::string Classification::summary(std::int64_t found) const {
    return concat(" Found: ", found, " Also check ", unclassified.path(), " for not found.");
}

std::string foundText(std::int64_t found) { return concat(found, " found classifications"); }

// `rowsRead` must be above 0, since it divides. With 1 found in 3 rows the text says about 33%.
std::string foundText(std::int64_t found, std::int64_t rowsRead) {
    const double percent = static_cast<double>(found) * 100 / static_cast<double>(rowsRead);
    return concat(foundText(found), ", and read ", rowsRead, " lines, about ", roundToInteger(percent), '%');
}

void finish(Workbench& bench, std::string finalText) {
    bench.refreshFiles();
    bench.setBox(std::move(finalText));
}

}  // namespace corvilan::classify
