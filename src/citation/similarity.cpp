// Similarities between the columns, or the rows, of a ma5-file. Every sum runs in the order of the file and in a
// fixed precision, since both decide the last digit written.

#include <algorithm>
#include <cmath>
#include <optional>

#include "citation/commands.h"
#include "common/numbers.h"
#include "common/rows.h"

namespace corvilan::citation {
namespace {

struct Cell {
    std::size_t position;
    double value;
};

/// A row or a column of the matrix.
struct Profile {
    std::string label;
    std::vector<Cell> cells;  // those that are not zero, by position
    double sum = 0;
    double sumOfSquares = 0;

    void add(std::size_t position, double value) {
        cells.push_back({position, value});
        sum += value;
        sumOfSquares += value * value;
    }
};

/// A cell that is missing or is no number. It is an error only once a pair needs it.
struct BadCell {
    std::size_t profile;  // among the compared ones
    RowError error;
};

/// The same cells seen both ways: a position in a compared profile is an index into `across`, and the reverse.
struct Matrix {
    std::vector<Profile> compared;
    std::vector<Profile> across;
    std::optional<BadCell> firstBadCell;
};

class MatrixReader {
public:
    MatrixReader(std::string_view header, bool comparesColumns) : comparesColumns_(comparesColumns) {
        forEachPiece(header, "\t", [&](std::string_view label) { columns_.push_back({std::string(label)}); });
        columns_.erase(columns_.begin());
    }

    /// The line may have `spareFields` more fields than the header.
    void addRow(std::string_view line, std::size_t spareFields) {
        rows_.push_back({std::string(firstColumn(line))});
        line.remove_prefix(rows_.back().label.size());
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            if (line.empty()) return noteBadCell(column, "the row has fewer cells than the header");
            const std::string_view text = line.starts_with("\t0\t") ? "0" : firstColumn(line.substr(1));
            line.remove_prefix(1 + text.size());
            if (text != "0") addCell(column, text);
        }
        if (std::cmp_greater(std::ranges::count(line, '\t'), spareFields)) {
            throw RowError("the row has more cells than the header");
        }
    }

    Matrix finish() && {
        if (comparesColumns_) return {std::move(columns_), std::move(rows_), firstBadCell_};
        return {std::move(rows_), std::move(columns_), firstBadCell_};
    }

private:
    void addCell(std::size_t column, std::string_view text) {
        const auto value = tryNumber(text);
        if (!value) return noteBadCell(column, inQuotes(text) + " is not a number");
        if (*value == 0) return;
        rows_.back().add(column, *value);
        columns_[column].add(rows_.size() - 1, *value);
    }

    void noteBadCell(std::size_t column, const std::string& problem) {
        const std::size_t profile = comparesColumns_ ? column : rows_.size() - 1;
        if (firstBadCell_ && firstBadCell_->profile <= profile) return;
        firstBadCell_ = BadCell{profile, RowError(problem)};
        firstBadCell_->error.row = std::ssize(rows_) + 1;
    }

    bool comparesColumns_;
    std::vector<Profile> columns_, rows_;
    std::optional<BadCell> firstBadCell_;
};

Matrix readMatrix(LineReader& reader, bool comparesColumns, std::size_t spareFields) {
    reader.requireLines();
    MatrixReader matrix(*reader.next(), comparesColumns);
    reader.forEach([&](std::string_view line) { matrix.addRow(line, spareFields); });
    return std::move(matrix).finish();
}

/// For one compared profile after another, a sum over the positions that it shares with each later one.
template <class Sum>
class Overlaps {
public:
    Overlaps(LongWork& work, const Matrix& matrix)
        : work_(work),
          matrix_(matrix),
          passed_(matrix.across.size()),
          sums_(matrix.compared.size()),
          isPartner_(sums_.size()) {}

    /// Takes the indexes 0, 1, 2 ... in turn, and adds term(own cell, other cell, the profile across both).
    template <class Term>
    void compute(std::size_t index, Term term) {
        for (const std::size_t partner : partners_) {
            sums_[partner] = 0;
            isPartner_[partner] = false;
        }
        partners_.clear();
        for (const Cell own : matrix_.compared[index].cells) {
            work_.keepAlive();
            const Profile& across = matrix_.across[own.position];
            for (const auto [partner, value] : std::span(across.cells).subspan(++passed_[own.position])) {
                if (!std::exchange(isPartner_[partner], true)) partners_.push_back(partner);
                sums_[partner] = static_cast<Sum>(sums_[partner] + term(own.value, value, across));
            }
        }
    }

    /// The later profiles that share a position, in order.
    std::span<const std::size_t> partners() {
        std::ranges::sort(partners_);
        return partners_;
    }

    Sum with(std::size_t later) const { return sums_[later]; }

private:
    LongWork& work_;
    const Matrix& matrix_;
    std::vector<std::size_t> passed_;  // for each profile across, how many of its cells have had their turn
    std::vector<Sum> sums_;
    std::vector<char> isPartner_;
    std::vector<std::size_t> partners_;
};

using Measure = double (*)(double sumOfProducts, const Profile& a, const Profile& b);

double cosine(double sumOfProducts, const Profile& a, const Profile& b) {
    return sumOfProducts / (std::sqrt(a.sumOfSquares) * std::sqrt(b.sumOfSquares));
}

double jaccard(double sumOfProducts, const Profile& a, const Profile& b) {
    return sumOfProducts / (a.sumOfSquares + b.sumOfSquares - sumOfProducts);
}

/// The pairs with a positive sum of products: the measure in thousandths, or without a measure that sum.
void writeSimilarities(const Matrix& matrix, Measure measure, LineWriter& out) {
    const std::optional<BadCell>& badCell = matrix.firstBadCell;
    Overlaps<double> products(out.work(), matrix);
    for (std::size_t index = 0; index + 1 < matrix.compared.size(); ++index) {
        const Profile& a = matrix.compared[index];
        products.compute(index, [](double x, double y, const Profile&) { return x * y; });
        for (const std::size_t partner : products.partners()) {
            if (badCell && partner >= badCell->profile) break;
            const Profile& b = matrix.compared[partner];
            const double sum = products.with(partner);
            if (sum <= 0) continue;
            if (measure) {
                out.row(roundToInteger(static_cast<float>(measure(sum, a, b)) * 1000.0F), a.label, b.label);
            } else {
                out.row(formatNumber(sum), a.label, b.label);
            }
        }
        // The first profile is paired with every other, so it is the one that meets a bad cell.
        if (badCell) throw badCell->error;
    }
}

double quotient(double dividend, double sumOfCells) {
    if (sumOfCells == 0) throw RowError("negative cells make a row or column sum zero");
    return dividend / sumOfCells;
}

void writeVladutzCook(const Matrix& matrix, LineWriter& out) {
    if (matrix.firstBadCell) throw matrix.firstBadCell->error;  // the row and column sums need every cell
    const std::string zero = formatFixed(0, 3);
    Overlaps<float> shares(out.work(), matrix);
    for (std::size_t index = 0; index < matrix.compared.size(); ++index) {
        const Profile& a = matrix.compared[index];
        shares.compute(index, [](double x, double y, const Profile& across) {
            return x > 0 && y > 0 ? quotient(x * y, across.sum) : 0;
        });
        for (std::size_t later = index + 1; later < matrix.compared.size(); ++later) {
            const Profile& b = matrix.compared[later];
            if (const float sum = shares.with(later); sum > 0) {
                out.row(formatFixed(static_cast<float>(quotient(4 * sum, a.sum + b.sum)), 3), a.label, b.label);
            } else {
                out.row(zero, a.label, b.label);
            }
        }
    }
}

constexpr std::string_view description =
    "You must select an ma5-file (docnr unit matrix) in order to make this type of calculations!";

bool askForColumns(Workbench& bench) {
    const bool columns = bench.ask("Do you wish to compare columns? If you answer No, rows will be compared!");
    bench.setBox(columns ? "I will compare columns!" : "I will compare rows!");
    return columns;
}

/// Before the questions, so that a pair file that would replace the matrix refuses before any box. Returns its path.
Path checkPairFile(Workbench& bench, std::string_view ending) {
    bench.setTrapText("Well, something went wrong. Did you select a ma5-file?");
    const Path output = bench.pathFromFirstDot(ending);
    bench.checkFilesFirst({bench.selectedFile()}, {output});
    return output;
}

/// Runs compare(LineReader&, LineWriter&) from the selected matrix to its pair file.
template <class Compare>
void makePairFile(Workbench& bench, const Path& output, Compare compare) {
    LineReader reader = bench.read(bench.selectedFile());
    LineWriter& out = bench.write(output);
    inFile(reader.path(), [&] { compare(reader, out); });
    bench.showResult(out.path(), out.path() + " contains the matrix");
}

void compareByMeasure(Workbench& bench, Measure measure, std::string_view name, std::string_view kind,
                      std::string_view ending) {
    bench.describe(concat(description, " I will multiply ", name, " value with 1000 and skip decimals!"));
    const Path output = checkPairFile(bench, ending);
    const bool columns = askForColumns(bench);
    const bool products = bench.ask(concat("Do you wish to skip ", name, " and calculate sum of product instead?"));
    bench.setBox(
        concat(bench.box(), "\rI will calculate ", products ? "sum of products" : concat(name, ' ', kind), '!'));
    makePairFile(bench, output, [&](LineReader& reader, LineWriter& out) {
        writeSimilarities(readMatrix(reader, columns, 0), products ? nullptr : measure, out);
    });
}

}  // namespace

/// Analyze > Docs and units matrices > Calculate Salton cosine from a ma5-file
void Saltoncosine_Click(Workbench& bench) { compareByMeasure(bench, cosine, "Salton", "cosine", "sal"); }

/// Analyze > Docs and units matrices > Calculate Jaccard Index from a ma5-file
void Jaccard_Click(Workbench& bench) { compareByMeasure(bench, jaccard, "Jaccard", "index", "jac"); }

/// Analyze > Docs and units matrices > Vladutz and Cook normalization
void VladutzCook_Click(Workbench& bench) {
    bench.describe(description);
    const Path output = checkPairFile(bench, "vlc");
    const bool columns = askForColumns(bench);
    makePairFile(bench, output,
                 [&](LineReader& reader, LineWriter& out) { writeVladutzCook(readMatrix(reader, columns, 1), out); });
}

}  // namespace corvilan::citation
