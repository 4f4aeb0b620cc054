#include "common/text_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "common/errors.h"
#include "common/large_pages.h"
#include "common/text.h"

namespace corvilan {
namespace {

/// Whether two texts of 8 to 32 bytes are the same bytes, told without a call, as most texts of an index are so short.
/// False for any other.
bool sameShortBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a.size() < 8 || a.size() > 32) return false;
    const auto wordAt = [](const char* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    std::uint64_t differ = wordAt(a.data() + a.size() - 8) ^ wordAt(b.data() + b.size() - 8);
    for (std::size_t i = 0; i + 8 < a.size(); i += 8) differ |= wordAt(a.data() + i) ^ wordAt(b.data() + i);
    return differ == 0;
}

}  // namespace

TextIndex::TextIndex(LongWork& work, std::span<const std::string_view> texts) {
    for (const std::string_view text : texts) {
        work.keepAlive();
        insert(text);
    }
}

TextIndex::Insertion TextIndex::insert(std::string_view text) {
    return insert(text, static_cast<std::uint32_t>(hashText(text)));
}

// A look-up waits for memory three times: for the slot, the view and the text. Here the whole batch waits together.
std::vector<std::uint32_t> TextIndex::hashesAskingForSlots(std::span<const std::string_view> texts) const {
    std::vector<Slot> likely(texts.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        likely[i].hash = static_cast<std::uint32_t>(hashText(texts[i]));
        prefetch(&slots_[likely[i].hash & mask]);
    }
    for (auto& [hash, id] : likely) {
        std::size_t i = hash & mask;
        while (slots_[i].id != vacant && slots_[i].hash != hash) i = (i + 1) & mask;
        id = slots_[i].id;
        if (id != vacant) prefetch(std::to_address(texts_.begin() + id));
    }
    std::vector<std::uint32_t> hashes(texts.size());
    for (std::size_t i = 0; i < likely.size(); ++i) {
        if (likely[i].id != vacant) prefetchText(texts_[likely[i].id]);
        hashes[i] = likely[i].hash;
    }
    return hashes;
}

void TextIndex::internBatch(std::span<const std::string_view> texts, std::vector<Id>& ids) {
    const std::vector<std::uint32_t> hashes = hashesAskingForSlots(texts);
    ids.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) ids[i] = insert(texts[i], hashes[i]).id;
}

void TextIndex::findBatch(std::span<const std::string_view> texts, std::vector<Id>& ids) const {
    const std::vector<std::uint32_t> hashes = hashesAskingForSlots(texts);
    ids.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) ids[i] = slots_[slotOf(texts[i], hashes[i])].id;
}

TextIndex::Insertion TextIndex::insert(std::string_view text, std::uint32_t hash) {
    Slot& slot = slots_[slotOf(text, hash)];
    if (slot.id != vacant) return {slot.id, false};
    if (size() == vacant) throw Error("there are too many different units");
    const auto id = static_cast<Id>(size());
    copiesTexts_ ? texts_.add(text) : texts_.addView(text);
    slot = {hash, id};
    if (2 * size() > slots_.size()) grow();
    return {id, true};
}

std::optional<TextIndex::Id> TextIndex::find(std::string_view text) const {
    const Id id = slots_[slotOf(text, static_cast<std::uint32_t>(hashText(text)))].id;
    if (id == vacant) return std::nullopt;
    return id;
}

void TextIndex::clear() {
    slots_.assign(std::max(fewestSlots, std::bit_ceil(2 * size())), Slot{});
    texts_.clear();
}

std::size_t TextIndex::slotOf(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = slots_[i];
        if (slot.id == vacant) return i;
        if (slot.hash == hash && (sameShortBytes(texts_[slot.id], text) || equalText(texts_[slot.id], text))) return i;
    }
}

void TextIndex::reserve(std::size_t count) {
    texts_.reserve(count);
    while (slots_.size() < 2 * count) grow();
}

void TextIndex::grow() {
    auto larger = largeVector<Slot>(2 * slots_.size());
    const std::size_t mask = larger.size() - 1;
    for (const Slot slot : slots_) {
        if (slot.id == vacant) continue;
        std::size_t i = slot.hash & mask;
        while (larger[i].id != vacant) i = (i + 1) & mask;
        larger[i] = slot;
    }
    slots_ = std::move(larger);
}

}  // namespace corvilan
