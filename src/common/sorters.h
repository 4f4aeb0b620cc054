#pragma once

// The named sorts of rows. A row that lacks its key is a RowError that knows the row's position (see inFile).

#include <optional>
#include <span>
#include <string_view>

#include "common/rows.h"

namespace corvilan {

using RowSpan = std::span<std::string_view>;

// Comb sorts

/// Ascending by the text after the first TAB.
void Bubble(RowSpan rows);
inline void BubbArrayCocit(RowSpan rows) { Bubble(rows); }

/// Like Bubble, but a row moves only among the positions that hold its docnr.
void Bubbcocit(RowSpan rows);

/// Ascending by the whole number after the first TAB.
void BubbArrayCocitNum(RowSpan rows);

/// By the whole number in the first column.
void BubbleAscend(RowSpan rows);
void BubbleDesc(RowSpan rows);

/// Ascending by the text from character number `SortKeyStart` on.
void BubbDuplicate(RowSpan rows, std::size_t SortKeyStart = 1);

// Quicksorts

/// Ascending by the text after the first TAB, or by the whole row if it has none.
void QuickSortPrep1(RowSpan rows);

/// Ascending by the whole row.
void QuickSortPrep2(RowSpan rows);
inline void QuickSortCocitat(RowSpan rows) { QuickSortPrep2(rows); }

/// Descending by the number in the first column.
void QuickSortDesc(RowSpan rows);

/// Calls visit(Rows&) with each document's rows, sorted by unit. An input without rows is an Error.
template <class Visit>
void SortWithinDoc(LineReader& reader, bool NumericWithinDoc, Visit visit) {
    reader.requireLines();
    forEachDocument(reader, [&](Rows& rows) {
        NumericWithinDoc ? BubbArrayCocitNum(rows) : BubbArrayCocit(rows);
        visit(rows);
    });
}

/// Halves rows that are sorted as QuickSortPrep1 leaves them, and returns the first row met whose key is `key`.
std::optional<std::size_t> BinarySearch(std::span<const std::string_view> rows, std::string_view key);

}  // namespace corvilan
