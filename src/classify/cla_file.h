#pragma once

// The cla-file: one row for each key, with the key, a TAB and the class. Rows are counted from 0 here.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/rows.h"

namespace corvilan::classify {

/// A row without TAB has no key. That is an Error only for a search that, going row by row, would come to it.
class ClaFile {
public:
    explicit ClaFile(LineReader reader);

    /// The long work of the reader that read it.
    LongWork& work() const { return *work_; }

    std::size_t size() const { return rows_.size(); }
    std::span<const std::string_view> rows() const { return rows_; }
    std::string_view operator[](std::size_t row) const { return rows_[row]; }

    bool hasKey(std::size_t row) const { return keys_[row].size() < rows_[row].size(); }

    /// An Error if the row has none.
    std::string_view key(std::size_t row) const {
        if (!hasKey(row)) failWithoutKey(row);
        return keys_[row];
    }

    /// With any further columns. A row without TAB is all class.
    std::string_view classOf(std::size_t row) const { return afterFirstTab(rows_[row]); }

    /// The keys; a row without TAB stands whole.
    std::span<const std::string_view> firstColumns() const { return keys_; }

    /// The keys up to the first row that has none.
    std::span<const std::string_view> leadingKeys() const {
        return firstColumns().first(keyless_.empty() ? size() : keyless_.front());
    }

    /// An Error if one of the rows from `begin` up to `end` has no key.
    void requireKeys(std::size_t begin, std::size_t end) const;

    /// An Error if the file is empty.
    void requireRows() const;

    [[noreturn]] void failWithoutKey(std::size_t row) const;

private:
    LongWork* work_;
    Path path_;
    Rows rows_;
    std::vector<std::string_view> keys_;
    std::vector<std::size_t> keyless_;
};

/// The row at which the search for a unit starts. Each change of first character, up to the first "z", has an entry
/// "c:n", where n is the line before the change; a unit takes the first entry that holds its first character anywhere.
/// So the start never lies behind a key that begins as the unit does.
class FirstLetterIndex {
public:
    /// Where a unit starts whose first character no entry holds.
    enum class Unlisted { AtFirstRow, AsPreviousUnit };

    /// An Error if the file is empty.
    FirstLetterIndex(const ClaFile& cla, Unlisted unlisted);

    std::size_t startFor(std::string_view unit) {
        const std::size_t fallback = unlisted_ == Unlisted::AsPreviousUnit ? previous_ : 0;
        return previous_ = unit.empty() ? 0 : starts_[rankOf(unit.front())].value_or(fallback);
    }

private:
    std::array<std::optional<std::size_t>, 256> starts_;  // by rank
    Unlisted unlisted_;
    std::size_t previous_ = 0;
};

}  // namespace corvilan::classify
