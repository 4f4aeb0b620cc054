#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/rows.h"
#include "common/text_index.h"

namespace corvilan::pairs {

enum class LabelOrder {
    Text,
    Numeric,  ///< by the number that a label starts with; 0 if there is none
};

/// The values of a pair file among chosen units, as text. A pair's left unit gives the row and its right unit the
/// column, both counted from 0 in label order. Only the filled cells take memory; the others read "0".
class PairMatrix {
public:
    using Cells = std::vector<std::string_view>;

    /// Each row of The List gives a label, repeated ones too: its text after the first TAB. An Error without rows.
    PairMatrix(LongWork& work, std::span<const std::string_view> listRows, LabelOrder order);

    std::size_t size() const { return labels_.size(); }
    std::span<const std::string_view> labels() const { return labels_; }

    /// Replaces the pair's cell; false if a unit is no label. Of equal labels a unit takes the last one that does not
    /// stand after the first label of the other unit, or else its own first.
    bool enter(const PairRow& pair);

    Cells row(std::size_t index) const { return spread(rows_[index], size()); }

    /// Line `index` of the lower-left form: the pairs of each earlier label with that one. Line 0 is empty.
    Cells lowerLeftRow(std::size_t index) const { return spread(columns_[index], index); }

    /// The row with its cells below the diagonal taken from their mirror cells.
    Cells symmetricRow(std::size_t index) const;

private:
    /// A filled cell of a row or column.
    struct Entry {
        std::size_t position;
        std::string_view value;
    };

    static Cells spread(std::span<const Entry> entries, std::size_t length);

    Rows labels_;
    TextMap<std::vector<std::size_t>> positions_;
    TextStore values_;
    std::vector<std::vector<Entry>> rows_;
    std::vector<std::vector<Entry>> columns_;  ///< above the diagonal only
};

}  // namespace corvilan::pairs
