#include "common/letter_case.h"

#include "common/rows.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"

namespace corvilan::normalise {

/// Edit out-files > Convert Upper Lower Case > Good for journal names
void Capitalfirst_Click(Workbench& bench) {
    bench.describe("This procedure changes strings from:\r'JOURNAL OF X'\r to 'Journal of x'  Look at filename.cap!");
    std::string recased;
    deriveRecasedFile(bench, "cap", [&](std::string_view row) -> std::string_view {
        recased = row;
        capitalise(recased, docPrefix(row).size() + 1);
        return recased;
    });
}

/// Edit out-files > Convert Upper Lower Case > Good for Cited reference strings
void UpLowCR_Click(Workbench& bench) {
    bench.describe(
        "This procedure changes strings from:\r'anna korvald'\ror 'ANNA KORVALD'\rto 'Anna Korvald'\r\r"
        "It even keeps initials in Upper case in CR- cited reference strings:\r"
        "'KORVALD AB, 1998, MAPS OF SCIENCE' becomes:\r'Korvald AB, 1998, Maps Of Science'\rLook at filename.low!");
    std::string recased;
    deriveRecasedFile(bench, "low", [&](std::string_view row) -> std::string_view {
        recased = row;
        capitaliseReference(recased);
        return recased;
    });
}

}  // namespace corvilan::normalise
