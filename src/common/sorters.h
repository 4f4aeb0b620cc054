#pragma once

// The named sorts of rows. A row that lacks its key is a RowError that knows the row's position (see inFile).

#include <optional>
#include <span>
#include <string_view>

#include "common/long_work.h"
#include "common/rows.h"

namespace corvilan {

using RowSpan = std::span<std::string_view>;

// Comb sorts

/// Ascending by the text after the first TAB.
void Bubble(LongWork& work, RowSpan rows);
inline void BubbArrayCocit(LongWork& work, RowSpan rows) { Bubble(work, rows); }

/// Like Bubble, but a row moves only among the positions that hold its docnr.
void Bubbcocit(LongWork& work, RowSpan rows);

/// Ascending by the whole number after the first TAB.
void BubbArrayCocitNum(LongWork& work, RowSpan rows);

/// By the whole number in the first column.
void BubbleAscend(LongWork& work, RowSpan rows);
void BubbleDesc(LongWork& work, RowSpan rows);

/// Ascending by the text from character number `SortKeyStart` on.
void BubbDuplicate(LongWork& work, RowSpan rows, std::size_t SortKeyStart = 1);

// Quicksorts

/// Ascending by the text after the first TAB, or by the whole row if it has none.
void QuickSortPrep1(LongWork& work, RowSpan rows);

/// Ascending by the whole row.
void QuickSortPrep2(LongWork& work, RowSpan rows);

/// Descending by the number in the first column.
void QuickSortDesc(LongWork& work, RowSpan rows);

/// Calls visit(Rows&) with each document's rows, sorted by unit. An input without rows is an Error.
template <class Visit>
void SortWithinDoc(LineReader& reader, bool NumericWithinDoc, Visit visit) {
    reader.requireLines();
    forEachDocument(reader, [&](Rows& rows) {
        NumericWithinDoc ? BubbArrayCocitNum(reader.work(), rows) : BubbArrayCocit(reader.work(), rows);
        visit(rows);
    });
}

/// Halves rows that are sorted as QuickSortPrep1 leaves them, and returns the first row met whose key is `key`.
std::optional<std::size_t> BinarySearch(std::span<const std::string_view> rows, std::string_view key);

}  // namespace corvilan
