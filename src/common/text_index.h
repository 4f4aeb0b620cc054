#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/long_work.h"
#include "common/prefetch.h"
#include "common/text_store.h"

namespace corvilan {

/// Numbers distinct texts 0, 1, 2 ... as they come, ignoring letter case, and keeps the first spelling of each.
/// It is the program's hash set; with a vector indexed by id it is its hash map.
class TextIndex {
public:
    using Id = std::uint32_t;

    struct Insertion {
        Id id;
        bool isNew;
    };

    TextIndex() = default;
    TextIndex(LongWork& work, std::span<const std::string_view> texts);

    /// An index that keeps views of the texts given to it instead of copies, for texts that outlive it.
    static TextIndex ofLastingTexts() {
        TextIndex index;
        index.copiesTexts_ = false;
        return index;
    }

    Insertion insert(std::string_view text);
    Id intern(std::string_view text) { return insert(text).id; }

    /// Interns the texts in their order and leaves their ids in `ids`. In an index too large for the processor's
    /// caches, batches of about `batchSize` are several times faster than single texts.
    void internBatch(std::span<const std::string_view> texts, std::vector<Id>& ids);
    static constexpr std::size_t batchSize = 128;

    std::optional<Id> find(std::string_view text) const;

    /// find() for a batch of texts, as fast as internBatch. A text that the index does not hold gets `missing`.
    void findBatch(std::span<const std::string_view> texts, std::vector<Id>& ids) const;
    static constexpr Id missing = ~Id{0};
    bool contains(std::string_view text) const { return find(text).has_value(); }

    /// Room for `count` texts, so that neither the table nor the views need to grow before that.
    void reserve(std::size_t count);

    /// Takes time only for the texts held, so one index can serve document after document.
    void clear();

    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    std::string_view operator[](Id id) const { return texts_[id]; }
    std::span<const std::string_view> texts() const { return texts_; }

private:
    static constexpr Id vacant = missing;
    static constexpr std::size_t fewestSlots = 64;

    struct Slot {
        std::uint32_t hash = 0;
        Id id = vacant;
    };

    Insertion insert(std::string_view text, std::uint32_t hash);
    std::vector<std::uint32_t> hashesAskingForSlots(std::span<const std::string_view> texts) const;
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const;
    void grow();

    std::vector<Slot> slots_ = std::vector<Slot>(fewestSlots);
    Rows texts_;
    bool copiesTexts_ = true;
};

/// A hash map from text, ignoring letter case, that keeps its entries in the order of their arrival.
template <class Value>
class TextMap {
public:
    Value& operator[](std::string_view key) {
        const auto [id, isNew] = keys_.insert(key);
        return isNew ? values_.emplace_back() : values_[id];
    }

    /// Of equal keys the first one stays.
    void addIfNew(std::string_view key, Value value) {
        if (keys_.insert(key).isNew) values_.push_back(std::move(value));
    }

    const Value* find(std::string_view key) const {
        const auto id = keys_.find(key);
        return id ? &values_[*id] : nullptr;
    }

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    std::span<const std::string_view> keys() const { return keys_.texts(); }
    std::span<const Value> values() const { return values_; }

private:
    TextIndex keys_;
    std::vector<Value> values_;
};

}  // namespace corvilan
