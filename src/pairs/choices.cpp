/*
 * Gathers the checks and questions that pair commands share: it indexes The List by unit, reads
 * the frequency from one of its rows, and asks for options. Input that cannot be used ends the
 * command with an exception, so callers need not test for it.
 */
#include "pairs/choices.h"

#include "common/rows.h"

namespace corvilan::pairs {

RowsByUnit indexByUnit(LongWork& work, std::span<const std::string_view> rows) {
    RowsByUnit index;
    for (const std::string_view row : rows) {
        work.keepAlive();
        // The value is a view of the caller's row, so the rows must outlive the index.
        index.addIfNew(afterFirstTab(row), row);
    }
    return index;
}

std::string_view listedFrequency(std::string_view listRow) {
    if (listRow.find('\t') == npos) {
        throw Error(concat("The List has no frequency to the left of ", inQuotes(listRow), '.'));
    }
    return firstColumn(listRow);
}

void failWithoutListedUnits(const LineReader& input) { failAt(input.path(), 0, "no row has a unit of The List"); }

LineReader readUnlessCitFile(Workbench& bench) {
    // Only the end of the name counts, and it is tested before the file is opened.
    if (endsWithText(bench.selectedName(), "cit")) throw Refusal{"You must not use the cit-file!"};
    return bench.read(bench.selectedFile());
}

bool askForFrequencySuffix(Workbench& bench) {
    return bench.ask(
        "For some analysis you may want the citation, or occurrence, frequency of units to be included as parts of "
        "the co-occurrence pairs. For example in order to normalize co-occurrence frequencies.If you answer yes, the "
        "frequency, will appear after a $-sign to the right of the unit!\r\r"
        "...but be sure that you have the frequencies to the left in 'The List'!");
}

bool offer(Workbench& bench, std::string_view question) {
    return bench.show({std::string(question), Buttons::YesNoCancel}) == Answer::Yes;
}

}  // namespace corvilan::pairs
