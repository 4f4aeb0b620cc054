/*
 * Reads rows of document, author and affiliation and writes each row with the fraction of the
 * document that falls to it. Rows are gathered until the document changes; only then are its
 * authors known and their shares computed. Rows of a document, and within it those of an author,
 * must therefore stand together.
 */
#include "citation/commands.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "common/runs.h"

namespace corvilan::citation {
namespace {

/// Splits each document's credit among its authors, and an author's share among his or her affiliations.
class FractionWriter {
public:
    explicit FractionWriter(LineWriter& out) : out_(out) {
        out_.row("Doc No", "Author", "Affiliation", "N of affiliations", "Author fraction");
    }

    void add(std::string_view row) {
        const std::string_view docnr = splitPairRow(row).value;
        // A change of docnr closes the document before this row is added. No later row closes the
        // last one, so the caller has to call endDocument() itself.
        if (!document_.empty() && !equalText(docnr, firstColumn(document_.front()))) endDocument();
        document_.add(row);
    }

    void endDocument() {
        const auto sameAuthor = [](std::string_view a, std::string_view b) {
            return equalText(splitPairRow(a).left, splitPairRow(b).left);
        };
        authors_.clear();
        // Only neighbouring rows form a run, so an author whose rows stand apart would count as
        // two and shrink everybody's share.
        forEachRun(out_.work(), document_, sameAuthor,
                   [&](std::span<const std::string_view> rows) { authors_.push_back(rows); });
        const float share = 1.0F / static_cast<float>(authors_.size());
        for (const auto rows : authors_) writeAuthor(rows, share);
        // The runs in authors_ refer to the rows of document_, so these may go only after the
        // authors are written.
        document_.clear();
    }

private:
    void writeAuthor(std::span<const std::string_view> rows, double share) {
        // With four authors, one of whom has two affiliations, that author's rows get 0.25 / 2 =
        // 0.125000 each, and the others 0.250000.
        const std::string fraction = formatFixed(share / static_cast<double>(rows.size()), 6, '.');
        // All rows of the author repeat the docnr and the name as spelt in the first one.
        const PairRow first = splitPairRow(rows.front());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string_view affiliation = splitPairRow(rows[i]).right;
            // The first affiliation stays as it is, those between lose their leading blanks, and
            // the last is trimmed at both ends.
            if (i > 0) affiliation = i + 1 == rows.size() ? trim(affiliation) : trimLeft(affiliation);
            out_.row(first.value, first.left, affiliation, rows.size(), fraction);
        }
    }

    LineWriter& out_;
    Rows document_;
    std::vector<std::span<const std::string_view>> authors_;
};

}  // namespace

/// Analyze > Calculate author+affiliation fractions
void AuthorFractions_Click(Workbench& bench) {
    bench.describe(
        "If an author uses several affiliations in the same paper, a fair counting would be to split the author's "
        "fraction among his affiliations.\r\r"
        "Be sure to make these preparatory steps before running this procedure:\r"
        "1. Select the doc-file and make an out-file on the C1-field with Whole field intact.\r"
        "2. Select the out-file and run Edit out-files/Extract author names and addresses from C1 field.\r"
        "3. Select the oxx-file and run Edit out-files/Select and swap two columns (answer OK for default=2/3)\r"
        "4 .Select the swp-file and run Edit out-files/Decompress extra.\r"
        "5. Select the nnx-file and deduplicate by selecting Whole string, Remove Duplicates and Make new outfile. "
        "Press Start!\r\r"
        "Now, select the oux-file and run this procedure. The result will be in filename.frf\r\r"
        "Note that this is also a general way of calculating fractions of fractions on files with docnr+unit+subunit");
    LineReader reader = bench.read(bench.selectedFile());
    reader.requireLines();
    LineWriter& out = bench.write(bench.derivedPath("frf"));
    FractionWriter fractions(out);
    reader.forEach([&](std::string_view row) { fractions.add(row); });
    // Writes the last document, which add() leaves open.
    fractions.endDocument();
    bench.showResult(out.path(), lookAt(out.path()));
}

}  // namespace corvilan::citation
