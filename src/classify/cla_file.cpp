/*
 * Reads rows keyed by their first column and builds a table of where to start looking for an
 * initial. Rows without a key are only noted at first; they become errors when a caller asks
 * through `requireKeys` or `failWithoutKey`, so a search can ignore those it never reaches.
 */
#include "classify/cla_file.h"

#include <algorithm>

namespace corvilan::classify {

ClaFile::ClaFile(LineReader reader) : work_(&reader.work()), path_(reader.path()), rows_(reader.readAll()) {
    keys_.reserve(size());
    for (std::size_t row = 0; row < size(); ++row) {
        work_->keepAlive();
        keys_.push_back(firstColumn(rows_[row]));
        if (!hasKey(row)) keyless_.push_back(row);
    }
}

void ClaFile::requireKeys(std::size_t begin, std::size_t end) const {
    // The constructor adds keyless rows in rising order, which this binary search needs.
    const auto keyless = std::lower_bound(keyless_.begin(), keyless_.end(), begin);
    if (keyless != keyless_.end() && *keyless < end) failWithoutKey(*keyless);
}

void ClaFile::requireRows() const {
    if (rows_.empty()) failAt(path_, 0, "the file is empty");
}

void ClaFile::failWithoutKey(std::size_t row) const {
    failAt(path_, static_cast<std::int64_t>(row) + 1, rows_[row].empty() ? "the row is empty" : "the row has no TAB");
}

FirstLetterIndex::FirstLetterIndex(const ClaFile& cla, Unlisted unlisted) : unlisted_(unlisted) {
    cla.requireRows();
    const auto initial = [&](std::size_t row) { return cla[row].substr(0, 1); };
    const auto addEntry = [&](std::size_t row, std::size_t start) {
        for (const char c : concat(initial(row), ':', start + 1)) {
            if (!starts_[rankOf(c)]) starts_[rankOf(c)] = start;
        }
    };
    addEntry(0, 0);
    for (std::size_t row = 1; row < cla.size(); ++row) {
        cla.work().keepAlive();
        if (equalText(initial(row), initial(row - 1))) continue;
        // The start is one row early. If "b" first appears at row 5, the entry is "b:5", and both
        // "b" and "5" lead to row 4 unless set before.
        addEntry(row, row - 1);
        if (equalText(initial(row), "z")) break;
    }
}

}  // namespace corvilan::classify
