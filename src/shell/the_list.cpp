/*
 * Stores The List's rows behind a shared pointer, so that a copy of the list or a put-back shares
 * them until one side changes. Changes to existing rows first make sure the rows are unshared,
 * then raise the revision. Replacing or putting back the whole list raises the generation too. A
 * count of typed rows lets the encoding methods skip lists without any.
 */
#include "shell/the_list.h"

#include <algorithm>
#include <utility>

#include "common/errors.h"
#include "common/rows.h"

namespace corvilan {

TheList::Rows& TheList::ownRows() {
    // Copies the rows only while another list or holder shares them. Call it before changing a
    // row, or an earlier state kept for putBack changes too.
    if (rows_.use_count() > 1) rows_ = std::make_shared<Rows>(*rows_);
    return *rows_;
}

std::vector<std::string_view> TheList::rows() const {
    std::vector<std::string_view> texts;
    texts.reserve(size());
    for (const Row& row : *rows_) texts.emplace_back(row.bytes());
    return texts;
}

std::vector<std::string_view> TheList::markedRows() const {
    std::vector<std::string_view> texts;
    for (const Row& row : *rows_) {
        if (row.marked) texts.emplace_back(row.bytes());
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
    // add has just unshared the rows, so writing through rows_ touches no other list.
    rows_->back().showsPaths = true;
}

void TheList::addTyped(TypedText typed) {
    add("");
    rows_->back().typed = std::make_shared<const TypedText>(std::move(typed));
    // Counted last: if The List is full, add throws and the count stays right.
    ++typedRows_;
}

bool TheList::holdsTypedBeyondAscii() const {
    return typedRows_ > 0 &&
           std::ranges::any_of(*rows_, [](const Row& row) { return row.typed && row.typed->isBeyondAscii(); });
}

void TheList::encodeTyped(Encoding encoding) {
    if (typedRows_ == 0) return;
    for (Row& row : ownRows()) {
        if (!row.typed || !row.typed->isBeyondAscii()) continue;
        // The typed text is const and may be shared with a copy of The List, so a copy is encoded
        // and swapped in.
        TypedText encoded = *row.typed;
        if (encoded.encodeIn(encoding)) {
            row.typed = std::make_shared<const TypedText>(std::move(encoded));
            ++revision_;
        }
    }
}

std::optional<Encoding> TheList::encodingOfRows() const {
    for (const Row& row : *rows_) {
        if (row.typed || isAscii(row.text)) continue;
        // The first untyped row beyond ASCII decides for the whole list; later rows are not looked
        // at.
        return row.text.starts_with(byteOrderMark) || isValidUtf8(row.text) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    return std::nullopt;
}

void TheList::setText(std::size_t index, std::string_view text) {
    Row& row = ownRows()[index];
    row.text = text;
    // Takes off one if the row was typed, and so must come before the reset.
    typedRows_ -= row.typed != nullptr;
    row.typed.reset();
    ++revision_;
}

void TheList::removeFirstColumn() {
    for (Row& row : ownRows()) {
        row.text.erase(0, docPrefix(row.text).size());
        if (row.typed) {
            const TypedText& typed = *row.typed;
            // Each form is cut at its own tab, as lengths differ: é before the tab is two bytes in
            // UTF-8 but one in Windows-1252.
            row.typed = std::make_shared<const TypedText>(afterFirstTab(typed.utf8()), afterFirstTab(typed.bytes()));
        }
    }
    ++revision_;
}

void TheList::replace(std::span<const std::string_view> texts) {
    // The texts may be views into the old rows, as when a command filters The List, so those rows
    // are kept alive until the new ones are filled.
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
    // The counters move on instead of returning to the earlier values, so the restored list still
    // counts as a change.
    ++generation_;
    ++revision_;
}

}  // namespace corvilan
