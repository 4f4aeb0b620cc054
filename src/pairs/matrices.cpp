// From a pair file to a matrix or a complete pair list, and from a matrix back to pairs.

#include "common/sorting.h"
#include "pairs/choices.h"
#include "pairs/commands.h"
#include "pairs/pair_matrix.h"

namespace corvilan::pairs {
namespace {

// What the two questions of askForForm come to. Symmetric is not among its answers:
// MakeAMatrix_Click alone puts it in place of Squared after a further question.
enum class Form { None, LowerLeft, Squared, Symmetric };

// A yes to the lower left form settles the matter without the second question. Declining both
// gives None, which does not stop the callers: the label file is still written, the matrix file
// then holds its label line alone, and the pair list gets no rows.
Form askForForm(Workbench& bench) {
    if (bench.ask("Do you wish to make a lower left matrix?")) return Form::LowerLeft;
    return offer(bench, "Do you wish to make a squared matrix?") ? Form::Squared : Form::None;
}

// Counts the rows of the list box, so it has to run while the list is still filled. The cells are
// those below the diagonal: 5 units give 5 * 4 / 2 = 10.
void warnOfSize(Workbench& bench, std::string_view product) {
    const std::int64_t units = std::ssize(bench.list);
    bench.describe(concat("Your ", product, " will have: ", units, " units, and the matrix will contain\r",
                          units * (units - 1) / 2,
                          " cells for a lower left matrix! Do you wish to continue or would you rather want to "
                          "reselect the units to be included?"));
}

/// The result is the current file and is previewed even if the file list does not show it.
void showMatrixResult(Workbench& bench, const Path& path, std::string_view product) {
    bench.showEvenIfHidden(path, concat(path, " contains the ", product));
    bench.state.CurrentFile = path;
}

// The last cell gets a TAB too, so a line of 3 cells has 3 TABs; listCells drops the empty cell
// that this makes when such a line is split.
void writeWithClosingTabs(std::span<const std::string_view> cells, LineWriter& out) {
    for (const std::string_view cell : cells) out.write(cell, '\t');
    out.line();
}

void writeMatrix(const PairMatrix& matrix, Form form, LineWriter& out) {
    writeWithClosingTabs(matrix.labels(), out);
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        // The first label gets no line in this form, so the first line of values belongs to the
        // second label. These lines also have no closing TAB, unlike the label line and the other
        // forms.
        if (form == Form::LowerLeft && i > 0) out.line(join(matrix.lowerLeftRow(i), "\t"));
        if (form == Form::Squared) writeWithClosingTabs(matrix.row(i), out);
        if (form == Form::Symmetric) writeWithClosingTabs(matrix.symmetricRow(i), out);
    }
}

void writeAllPairs(const PairMatrix& matrix, Form form, LineWriter& out) {
    if (form == Form::None) return;
    const bool lowerLeft = form == Form::LowerLeft;
    const auto labels = matrix.labels();
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        const PairMatrix::Cells cells = lowerLeft ? matrix.lowerLeftRow(i) : matrix.row(i);
        for (std::size_t j = 0; j < cells.size(); ++j) {
            // The lower left form puts the column's label first and the squared form the row's.
            // With labels A, B, C, the cell in row C and column A is listed as A, C in the former
            // and as C, A in the latter. Cells are written whatever their value, zeros included.
            lowerLeft ? out.row(cells[j], labels[j], labels[i]) : out.row(cells[j], labels[i], labels[j]);
        }
    }
}

struct Listing {
    bool symmetric;  ///< each pair of different labels once, from the row of the later label
    bool skipsZeros;
};

/// The first line holds the labels; value line N and column N belong to label N. Closing TABs are optional.
void listCells(LineReader& reader, Listing listing, LineWriter& out) {
    reader.requireLines();
    // The labels are views into this string, so it must live until the last row is listed, however
    // the reader treats its own lines.
    const std::string labelRow(*reader.next());
    const std::vector<std::string_view> labels = split(labelRow, "\t");
    // Ranks rather than column positions decide which label is the earlier, so the symmetric
    // listing does not depend on the labels being sorted.
    const std::vector<std::uint32_t> ranks = textRanks(reader.work(), labels);
    std::vector<std::string_view> cells;
    reader.forEach([&](std::string_view line) {
        const auto row = static_cast<std::size_t>(reader.lineNumber() - 2);
        if (row >= labels.size()) {
            // A line beyond the last label counts as a surplus row only if it has a TAB; one
            // without, such as a blank line at the end, is passed over.
            if (line.find('\t') != npos) throw RowError("the matrix has more rows than labels");
            return;
        }
        split(line, "\t", cells);
        if (cells.back().empty()) cells.pop_back();
        // Cells beyond the last label are ignored, and a short line simply gives fewer pairs.
        for (std::size_t column = 0; column < std::min(cells.size(), labels.size()); ++column) {
            const std::string_view cell = cells[column];
            // Compared as text: an empty cell and "0" are skipped, but "0.0" is listed.
            if (listing.skipsZeros && (cell.empty() || cell == "0")) continue;
            if (!listing.symmetric) {
                out.row(cell, labels[row], labels[column]);
            } else if (ranks[column] < ranks[row]) {
                // With labels A and B, row B lists its cell in column A as A, B. Row A passes over
                // column B, and the diagonal drops out because no rank is below itself.
                out.row(cell, labels[column], labels[row]);
            }
        }
    });
}

}  // namespace

/// Analyze > Make a matrix for MDS etc
void MakeAMatrix_Click(Workbench& bench) {
    bench.describe(
        "You must select a pair file (freq+tab+unit+tab+unit) in order to make a matrix! But first, view the cit-file "
        "and select the units that you wish to include in the matrix.");
    bench.setTrapText("You must select a coc-file file and also select units from the coc-file");
    LineReader reader = bench.read(bench.selectedFile());
    // These are the three files written below; another output would have to be named here as well.
    bench.checkFilesFirst(
        {}, {bench.pathFromFirstDot("lab"), bench.pathFromFirstDot("mpr"), bench.pathFromFirstDot("ma2")});
    Form form = askForForm(bench);
    if (form == Form::Squared &&
        offer(bench, "If a squared matrix, should it  be a transpose of the lower left part?")) {
        form = Form::Symmetric;
    }
    const bool numeric = bench.askYesNo(
        "If units are numerical values you should sort them numerically and ascending. Shall I do that?");
    warnOfSize(bench, "matrix");

    PairMatrix matrix(bench.work(), bench.list.rows(), numeric ? LabelOrder::Numeric : LabelOrder::Text);
    // Only after the size message and the matrix have taken their units from the list.
    bench.list.clear();
    bench.write(bench.pathFromFirstDot("lab")).lines(matrix.labels());
    LineWriter& enteredPairs = bench.write(bench.pathFromFirstDot("mpr"));
    // One pass fills the matrix and copies the rows it accepts, unchanged, to the mpr-file, so the
    // matrix can be written only afterwards.
    reader.forEach([&](std::string_view row) {
        if (matrix.enter(splitPairRow(row))) enteredPairs.line(row);
    });
    const Path output = bench.pathFromFirstDot("ma2");
    writeMatrix(matrix, form, bench.write(output));
    showMatrixResult(bench, output, "matrix");
}

/// Analyze > Make a pairlist including zero pairs
void MakepairswithZero_Click(Workbench& bench) {
    bench.describe(
        "You must select a pair file (freq+tab+unit+tab+unit) in order to make a pairlist! But first, view the "
        "cit-file and select the units that you wish to include in the pairlist.");
    LineReader reader = bench.read(bench.selectedFile());
    const Path output = bench.pathFromFirstDot("ma3");
    bench.checkFilesFirst({}, {bench.pathFromFirstDot("lab"), output});
    const Form form = askForForm(bench);
    warnOfSize(bench, "pairlist");

    PairMatrix matrix(bench.work(), bench.list.rows(), LabelOrder::Text);
    bench.write(bench.pathFromFirstDot("lab")).lines(matrix.labels());
    for (const std::string_view listRow : bench.list.rows()) {
        const std::string_view unit = afterFirstTab(listRow);
        // The pair file is not the source for a unit paired with itself: a list row of 12, TAB, A
        // enters 12 for A with A.
        matrix.enter({listedFrequency(listRow), unit, unit});
    }
    // Rows that the matrix does not accept are passed over silently; here no file of the entered
    // pairs is made.
    reader.forEach([&](std::string_view row) { matrix.enter(splitPairRow(row)); });
    writeAllPairs(matrix, form, bench.write(output));
    showMatrixResult(bench, output, "pairlist");
}

/// Analyze > Make a pair list from a matrix
void MakePairList_Click(Workbench& bench) {
    bench.describe(
        "Use this if you wish to make a list of pairs from a squared matrix (the same number of rows and columns). It "
        "will look like a coc-file, with the filename.cxx.\r"
        "You must select a ma2-like file or a tab-delimited txt-file, with labels (sorted ascending) in the first row "
        "and values in the following rows.");
    LineReader reader = bench.read(bench.useSelectedFile());
    const Path output = bench.derivedPath("cxx");
    bench.checkFilesFirst({}, {output});
    // Braced initializers are evaluated in order, so the question about duplicates comes before
    // the one about zeros.
    const Listing listing{
        .symmetric = bench.ask("If the matrix is symmetric would you like to skip duplicate pairings (A - B, but not "
                               "B-A, and diagonal values A-A?"),
        .skipsZeros = bench.ask("Should I skip values equal to zero?"),
    };
    LineWriter& out = bench.write(output);
    listCells(reader, listing, out);
    bench.showResult(out.path(), lookAt(out.path()));
}

}  // namespace corvilan::pairs
