#pragma once

// Rows of TAB-separated columns: out-file rows (docnr, unit), cit-file rows (count, unit) and pair rows.

#include <span>
#include <string>
#include <string_view>

#include "common/line_reader.h"
#include "common/text.h"
#include "common/text_store.h"

namespace corvilan {

[[noreturn]] void failWithoutTab();

/// The position of the first TAB; a RowError if there is none.
inline std::size_t firstTab(std::string_view row) {
    const std::size_t tab = row.find('\t');
    if (tab == npos) failWithoutTab();
    return tab;
}

struct SplitRow {
    std::string_view first;
    std::string_view rest;
};

/// A RowError if the row has no TAB.
inline SplitRow splitAtTab(std::string_view row) {
    const std::size_t tab = firstTab(row);
    return {row.substr(0, tab), row.substr(tab + 1)};
}

/// The text before the first TAB; the whole row if it has none.
inline std::string_view firstColumn(std::string_view row) { return row.substr(0, row.find('\t')); }

/// The text after the first TAB; the whole row if it has none.
inline std::string_view afterFirstTab(std::string_view row) { return row.substr(row.find('\t') + 1); }

/// The text up to and including the first TAB; empty if there is none.
inline std::string_view docPrefix(std::string_view row) { return row.substr(0, row.find('\t') + 1); }

struct PairRow {
    std::string_view value;
    std::string_view left;
    std::string_view right;  ///< with any further columns
};

/// A RowError if the row has fewer than two TABs.
PairRow splitPairRow(std::string_view row);

/// The same, where the RowError of a row with fewer than two TABs has this text.
PairRow splitPairRow(std::string_view row, std::string_view tooFewTabs);

/// Calls visit(Rows&) with the whole rows of each run of one docnr; it may reorder them. A row without TAB is an
/// Error, raised before the run that it would end is visited. A RowError of `visit` is placed in the file.
template <class Visit>
void forEachDocument(LineReader& reader, Visit visit) {
    Rows run;
    std::string docnr;
    std::int64_t linesBefore = reader.lineNumber();
    const auto endRun = [&] {
        if (run.empty()) return;
        try {
            visit(run);
        } catch (const RowError& error) {
            failAt(reader.path(), linesBefore + (error.row > 0 ? error.row : 1), error.what());
        }
        linesBefore += std::ssize(run);
        run.clear();
    };
    reader.forEach([&](std::string_view row) {
        if (const std::string_view first = splitAtTab(row).first; !equalText(first, docnr)) {
            endRun();
            docnr = first;
        }
        run.add(row);
    });
    endRun();
}

/// The same as a stream, for work that needs no run as a whole: calls visit(row) for each row, and endDocument(docnr)
/// after each run of one docnr. A row without TAB is an Error. A RowError of `visit` is placed at its row.
template <class Visit, class EndDocument>
void forEachDocumentRow(LineReader& reader, Visit visit, EndDocument endDocument) {
    std::string docnr;
    bool inDocument = false;
    reader.forEach([&](std::string_view row) {
        if (const std::string_view first = splitAtTab(row).first; !inDocument || !equalText(first, docnr)) {
            if (inDocument) endDocument(std::string_view(docnr));
            docnr = first;
            inDocument = true;
        }
        visit(row);
    });
    if (inDocument) endDocument(std::string_view(docnr));
}

}  // namespace corvilan
