#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "common/large_pages.h"

namespace corvilan {

/// Owns copies of many texts, packed into a few blocks. The views stay valid until clear(), also after a move.
class TextStore {
public:
    std::string_view keep(std::string_view text) {
        if (text.size() > free_) addBlock(text.size());
        char* copy = next_;
        std::char_traits<char>::copy(copy, text.data(), text.size());
        next_ += text.size();
        free_ -= text.size();
        return {copy, text.size()};
    }

    /// Keeps the newest block for reuse.
    void clear();

private:
    void addBlock(std::size_t needed);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;
    char* next_ = nullptr;
    std::size_t free_ = 0;
};

/// A list of rows that owns its text. The views may be reordered (the sorters take a Rows) or replaced.
class Rows {
public:
    Rows() = default;

    /// Rows that view bytes which `owner` keeps, such as a mapped file, instead of copies of their own.
    Rows(std::vector<std::string_view> views, std::shared_ptr<const void> owner)
        : views_(std::move(views)), viewed_(std::move(owner)) {}

    std::string_view add(std::string_view row) { return addView(store_.keep(row)); }

    /// A row whose bytes outlive the rows, without a copy.
    std::string_view addView(std::string_view row) {
        if (views_.size() == views_.capacity()) reserveLarge(views_, 2 * views_.size());
        return views_.emplace_back(row);
    }

    void clear() {
        views_.clear();
        store_.clear();
        viewed_.reset();
    }

    void reserve(std::size_t count) { reserveLarge(views_, count); }
    std::size_t size() const { return views_.size(); }
    bool empty() const { return views_.empty(); }
    std::string_view& operator[](std::size_t index) { return views_[index]; }
    std::string_view operator[](std::size_t index) const { return views_[index]; }
    std::string_view front() const { return views_.front(); }
    std::string_view back() const { return views_.back(); }
    auto begin() { return views_.begin(); }
    auto end() { return views_.end(); }
    auto begin() const { return views_.begin(); }
    auto end() const { return views_.end(); }

private:
    TextStore store_;
    std::vector<std::string_view> views_;
    std::shared_ptr<const void> viewed_;
};

}  // namespace corvilan
