#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"

namespace corvilan {

/// The List (List1): rows of text, some of them marked, and at most one current. A copy shares the rows until either
/// changes them, so keeping The List as it was before a command costs nothing.
class TheList {
public:
    static constexpr std::size_t capacity = 32'767;

    /// A move is a copy, so the rows of neither are ever gone.
    TheList() = default;
    TheList(const TheList&) = default;
    TheList& operator=(const TheList&) = default;

    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }
    bool isFull() const { return size() == capacity; }
    const std::string& operator[](std::size_t index) const { return (*rows_)[index].bytes(); }

    /// Views of the rows, valid until The List changes.
    std::vector<std::string_view> rows() const;
    std::vector<std::string_view> markedRows() const;

    /// An Error if The List is full.
    void add(std::string_view text);

    /// For a row made of paths, which the window shows in their own script.
    void addPaths(std::string_view text);
    bool showsPaths(std::size_t index) const { return (*rows_)[index].showsPaths; }

    /// A row that the user typed or pasted, in UTF-8, is kept as typed: each command gets it anew in the encoding of
    /// the file that it reads. Every other row keeps its bytes.
    void addTyped(TypedText typed);
    const TypedText* typed(std::size_t index) const { return (*rows_)[index].typed.get(); }

    /// The typed text of a typed row, or else the row.
    std::string_view shown(std::size_t index) const {
        const Row& row = (*rows_)[index];
        return row.typed ? row.typed->utf8() : row.text;
    }

    bool holdsTypedBeyondAscii() const;
    void encodeTyped(Encoding encoding);

    /// The encoding that the rows beyond ASCII that came from files show, if any.
    std::optional<Encoding> encodingOfRows() const;

    void setText(std::size_t index, std::string_view text);

    /// Turns a frequency list into a list of its units. A row without TAB stays whole, and marks stay too.
    void removeFirstColumn();

    /// The texts may be views of the present rows. Nothing is marked or current afterwards.
    void replace(std::span<const std::string_view> texts);
    void clear() { replace({}); }

    bool isMarked(std::size_t index) const { return (*rows_)[index].marked; }
    void setMarked(std::size_t index, bool marked) {
        if (isMarked(index) != marked) ownRows()[index].marked = marked;
    }

    std::optional<std::size_t> current() const { return current_; }
    void setCurrent(std::optional<std::size_t> index) { current_ = index; }

    /// The rows, their marks and the current row; not the revisions.
    bool operator==(const TheList& other) const {
        return (rows_ == other.rows_ || *rows_ == *other.rows_) && current_ == other.current_;
    }

    /// Takes the rows, marks and current row of an earlier copy, as a change of all rows.
    void putBack(const TheList& earlier);

    /// Changes whenever the texts do.
    std::uint64_t revision() const { return revision_; }

    /// Changes only when all rows are replaced. Otherwise each row has kept its place.
    std::uint64_t generation() const { return generation_; }

private:
    struct Row {
        std::string text;  ///< unless the row is typed
        bool marked = false;
        bool showsPaths = false;
        std::shared_ptr<const TypedText> typed;  ///< shared, so that a row of a file stays small

        const std::string& bytes() const { return typed ? typed->bytes() : text; }

        bool operator==(const Row& other) const {
            return text == other.text && marked == other.marked && showsPaths == other.showsPaths &&
                   (typed == other.typed || (typed && other.typed && *typed == *other.typed));
        }
    };

    using Rows = std::vector<Row>;

    /// The rows to change, no longer shared with a copy.
    Rows& ownRows();

    std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
    std::size_t typedRows_ = 0;
    std::optional<std::size_t> current_;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace corvilan
