// Selecting and swapping columns.

#include <algorithm>

#include "common/numbers.h"
#include "common/rows.h"
#include "outfile/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::outfile {
namespace {

/// The columns that a list such as 1/3/4 names. They are always taken in the row's own order.
class ColumnChoice {
public:
    /// Only a plain number counts: "03" and " 3" name no column. Of more than `most` columns the first ones count.
    ColumnChoice(std::string_view list, std::size_t most) {
        forEachPiece(list, "/", [&](std::string_view piece) {
            const std::int64_t number = tryInteger(piece).value_or(0);
            if (number > 0 && piece == concat(number)) numbers_.push_back(number);
        });
        std::ranges::sort(numbers_);
        numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
        numbers_.resize(std::min(numbers_.size(), most));
    }

    /// The chosen columns joined by TAB, until the next call. A chosen column that is empty stays a column, also the
    /// row's last one: an empty count must not vanish with its TAB.
    std::string_view of(std::string_view row) {
        chosen_.clear();
        auto wanted = numbers_.begin();
        for (std::int64_t number = 1; wanted != numbers_.end(); ++number) {
            const std::size_t end = row.find('\t');
            if (number == *wanted) {
                appendTo(chosen_, row.substr(0, end), '\t');
                ++wanted;
            }
            if (end == npos) break;
            row.remove_prefix(end + 1);
        }
        return dropLast(chosen_, 1);
    }

private:
    std::vector<std::int64_t> numbers_;
    std::string chosen_;
};

/// The Box shows the list between slashes while the command runs.
ColumnChoice columnsInBox(Workbench& bench, std::size_t most = npos) {
    bench.setBox(concat('/', trim(bench.box()), '/'));
    return {bench.box(), most};
}

/// Whether the text is a list of column numbers joined by "/", which a slash at an end or a doubled one does not spoil.
/// A number is plain: "03" and " 3" are none.
bool isColumnList(std::string_view text) {
    bool numbered = false;
    bool plain = true;
    forEachPiece(trim(text), "/", [&](std::string_view piece) {
        const std::int64_t number = tryInteger(piece).value_or(0);
        numbered = numbered || !piece.empty();
        plain = plain && (piece.empty() || (number > 0 && piece == concat(number)));
    });
    return numbered && plain;
}

/// What The Box holds otherwise names no columns, or not those that were meant, and would give a file of empty rows.
void requireColumnList(std::string_view box) {
    if (isColumnList(box)) return;
    const std::string told = trim(box).empty()
                                 ? std::string("The Box is empty")
                                 : concat("The Box holds ", inQuotes(box), ", which is no list of columns");
    throw Refusal{concat(told, ". Type the numbers of the columns joined by \"/\", such as 1/3/4.")};
}

/// A path that an earlier command left in The Box has slashes too.
bool listsSeveralColumns(std::string_view text) {
    return text.find('/') != npos && text.find_first_not_of("0123456789/ ") == npos;
}

void writeFirstColumnLast(std::string_view row, LineWriter& out) {
    const auto [first, rest] = splitAtTab(row);
    out.row(rest, first);
}

}  // namespace

/// Edit out-files > Select columns
void SelectColumns_Click(Workbench& bench) {
    bench.describe(
        "This procedure selects the columns from an outfile. Specify columns in'The Box' like this: 1/3/4, and puts "
        "them in filename.col!");
    requireColumnList(bench.box());
    ColumnChoice columns = columnsInBox(bench);
    editIntoDerivedFile(bench, bench.currentFile(), "col", lookAt, Preview::IfListed,
                        [&](std::string_view row) { return columns.of(row); });
}

/// Edit out-files > Swap two columns
void SwapTwo_Click(Workbench& bench) {
    bench.describe("This procedure swaps first and second column of a two column file and see in filename.swp!");
    editIntoDerivedFile(bench, bench.currentFile(), "swp", lookAt, Preview::IfListed, writeFirstColumnLast);
}

/// Edit out-files > Select and swap two columns
void Swapxwithy_Click(Workbench& bench) {
    bench.describe(
        "This procedure swaps TWO columns from an outfile, and puts them in filename.swp! Specify columns in'The Box' "
        "like this: 2/3 (default is 2/3).");
    if (!listsSeveralColumns(bench.box())) bench.setBox("2/3");
    ColumnChoice columns = columnsInBox(bench, 3);
    editIntoDerivedFile(bench, bench.currentFile(), "swp", lookAt, Preview::IfListed,
                        [&](std::string_view row, LineWriter& out) {
                            const std::string_view chosen = columns.of(row);
                            if (chosen.find('\t') == npos) return;
                            out.write(docPrefix(row));
                            writeFirstColumnLast(chosen, out);
                        });
}

}  // namespace corvilan::outfile
