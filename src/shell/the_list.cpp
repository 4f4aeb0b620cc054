#include "shell/the_list.h"

#include <algorithm>
#include <utility>

#include "common/errors.h"
#include "common/rows.h"

namespace corvilan {

TheList::Rows& TheList::ownRows() {
    if (rows_.use_count() > 1) rows_ = std::make_shared<Rows>(*rows_);
    return *rows_;
}

std::vector<std::string_view> TheList::rows() const {
    std::vector<std::string_view> texts;
    texts.reserve(size());
    for (const Row& row : *rows_) texts.emplace_back(row.text);
    return texts;
}

std::vector<std::string_view> TheList::markedRows() const {
    std::vector<std::string_view> texts;
    for (const Row& row : *rows_) {
        if (row.marked) texts.emplace_back(row.text);
    }
    return texts;
}

void TheList::add(std::string_view text) {
    if (isFull()) throw Error("The List is full: it holds at most 32767 rows.");
    ownRows().push_back({std::string(text)});
    ++revision_;
}

void TheList::addPaths(std::string_view text) {
    add(text);
    rows_->back().showsPaths = true;
}

void TheList::addTyped(std::string_view typed, std::string_view text) {
    add(text);
    rows_->back().typed = std::make_shared<const std::string>(typed);
    ++typedRows_;
}

const std::string* TheList::typed(std::size_t index) const {
    const Row& row = (*rows_)[index];
    return row.typed.get();
}

bool TheList::holdsTypedBeyondAscii() const {
    return typedRows_ > 0 &&
           std::ranges::any_of(*rows_, [](const Row& row) { return row.typed && !isAscii(*row.typed); });
}

void TheList::encodeTyped(Encoding encoding) {
    if (typedRows_ == 0) return;
    for (Row& row : ownRows()) {
        if (!row.typed || isAscii(*row.typed)) continue;
        std::string text = typedIn(encoding, *row.typed);
        if (text != row.text) {
            row.text = std::move(text);
            ++revision_;
        }
    }
}

std::optional<Encoding> TheList::encodingOfRows() const {
    for (const Row& row : *rows_) {
        if (row.typed || isAscii(row.text)) continue;
        return row.text.starts_with(byteOrderMark) || isValidUtf8(row.text) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    return std::nullopt;
}

void TheList::setText(std::size_t index, std::string_view text) {
    Row& row = ownRows()[index];
    row.text = text;
    typedRows_ -= row.typed != nullptr;
    row.typed.reset();
    ++revision_;
}

void TheList::removeFirstColumn() {
    for (Row& row : ownRows()) {
        row.text.erase(0, docPrefix(row.text).size());
        if (row.typed) row.typed = std::make_shared<const std::string>(afterFirstTab(*row.typed));
    }
    ++revision_;
}

void TheList::replace(std::span<const std::string_view> texts) {
    const std::shared_ptr<Rows> stillViewed = std::exchange(rows_, std::make_shared<Rows>());
    typedRows_ = 0;
    current_.reset();
    ++generation_;
    ++revision_;
    for (const std::string_view text : texts) add(text);
}

void TheList::putBack(const TheList& earlier) {
    rows_ = earlier.rows_;
    typedRows_ = earlier.typedRows_;
    current_ = earlier.current_;
    ++generation_;
    ++revision_;
}

}  // namespace corvilan
