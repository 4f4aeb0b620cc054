// The ma5-file: a row for each document, a column for each unit of The List, and in a cell how often the document
// has the unit.

#include <algorithm>

#include "citation/commands.h"
#include "common/rows.h"
#include "common/runs.h"
#include "common/text_index.h"

namespace corvilan::citation {
namespace {

enum class ZeroRows { Written, LeftOut };

class MatrixWriter {
public:
    /// Writes the header. A label is what follows the count in a row of The List.
    MatrixWriter(LineWriter& out, std::span<const std::string_view> listRows) : out_(out) {
        out_.write("Docnr");
        for (const std::string_view row : listRows) {
            const std::string_view label = afterFirstTab(row);
            out_.write('\t', label);
            columnsOf_[label].push_back(columnCount_++);
            zeros_ += zeroCell;
        }
        out_.line();
    }

    void writeDocument(const Rows& rows, ZeroRows zeroRows) {
        hits_.clear();
        for (const std::string_view row : rows) {
            const auto* columns = columnsOf_.find(afterFirstTab(row));
            if (columns) hits_.insert(hits_.end(), columns->begin(), columns->end());
        }
        if (hits_.empty() && zeroRows == ZeroRows::LeftOut) return;
        std::ranges::sort(hits_);
        out_.write(firstColumn(rows.front()));
        std::size_t written = 0;
        forEachRun(out_.work(), hits_, std::equal_to(), [&](std::span<const std::size_t> hits) {
            out_.write(zeros(hits.front() - written), '\t', hits.size());
            written = hits.front() + 1;
        });
        out_.line(zeros(columnCount_ - written));
    }

private:
    static constexpr std::string_view zeroCell = "\t0";

    std::string_view zeros(std::size_t count) const { return {zeros_.data(), count * zeroCell.size()}; }

    LineWriter& out_;
    std::size_t columnCount_ = 0;
    TextMap<std::vector<std::size_t>> columnsOf_;
    std::string zeros_;
    std::vector<std::size_t> hits_;  // a column for each occurrence in the document
};

void makeMatrix(Workbench& bench, ZeroRows zeroRows) {
    bench.describe(
        concat("You must select an out file (docnr+tab+unit) in order to make this type of matrix! But first, view the "
               "cit-file and select the units that you wish to include in the matrix.",
               zeroRows == ZeroRows::LeftOut ? " " : ""));
    bench.setTrapText("You must select a coc-file file and also select units from the coc-file");
    const Path output = bench.pathFromFirstDot("ma5");
    bench.checkFilesFirst({bench.selectedFile()}, {output});
    const std::size_t columnCount = bench.list.size();
    bench.describe(concat("Your matrix will have: ", columnCount,
                          " columns. Do you wish to continue or would you rather want to reselect the units to be "
                          "included?"));
    LineReader reader = bench.read(bench.selectedFile());
    MatrixWriter matrix(bench.write(output), bench.list.rows());
    bench.list.clear();
    reader.requireLines();
    if (columnCount == 0) throw Error("The List is empty.");
    forEachDocument(reader, [&](const Rows& rows) { matrix.writeDocument(rows, zeroRows); });

    bench.showEvenIfHidden(output, output + " contains the matrix");
    bench.state.CurrentFile = output;
}

}  // namespace

/// Analyze > Docs and units matrices > Make docnr+units matrix with zero row sum
void DocnrUnit_Click(Workbench& bench) { makeMatrix(bench, ZeroRows::Written); }

/// Analyze > Docs and units matrices > Make docnr+units matrix without zero row sum
void DocnrUnitNoZero_Click(Workbench& bench) { makeMatrix(bench, ZeroRows::LeftOut); }

}  // namespace corvilan::citation
