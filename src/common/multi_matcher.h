#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace corvilan {

/// Looks for any number of patterns in one pass over a text, ignoring letter case (Aho-Corasick).
class MultiMatcher {
public:
    explicit MultiMatcher(std::span<const std::string_view> patterns);

    /// An empty pattern occurs in every text but the empty one.
    bool occursIn(std::string_view text) const;

    /// Calls visit(pattern's index, position after its last character) for each occurrence, by rising position.
    /// Equal patterns are each reported; empty ones never are.
    template <class Visit>
    void forEachMatch(std::string_view text, Visit visit) const {
        State state = root;
        for (std::size_t i = 0; i < text.size(); ++i) {
            state = step(state, symbols_[codeOf(text[i])]);
            for (State hit = longestHit_[state]; hit != root; hit = longestHit_[fallback_[hit]]) {
                for (Index p = firstPattern_[hit]; p != none; p = nextEqualPattern_[p]) {
                    visit(std::size_t{p}, i + 1);
                }
            }
        }
    }

private:
    /// A beginning of some pattern. States are numbered breadth first, so the children of one are adjacent.
    using State = std::uint32_t;
    using Index = std::uint32_t;
    using Symbol = std::uint8_t;
    static constexpr State root = 0;
    static constexpr Index none = ~Index{0};

    State step(State state, Symbol symbol) const {
        for (; state >= tabledStates_; state = fallback_[state]) {
            for (State child = firstChild_[state]; child < firstChild_[state + 1]; ++child) {
                if (label_[child] == symbol) return child;
            }
        }
        return table_[state * symbolCount_ + symbol];
    }

    void numberSymbols(std::span<const std::string_view> patterns);
    void buildTrie(std::span<const std::string_view> patterns);
    void linkStates();

    std::array<Symbol, 256> symbols_{};  // 0 for a character that no pattern holds
    std::size_t symbolCount_ = 1;
    bool hasEmptyPattern_ = false;

    std::vector<Symbol> label_;
    std::vector<State> firstChild_;
    std::vector<State> fallback_;    // the longest proper suffix that is a state
    std::vector<State> longestHit_;  // the longest suffix that is a pattern, or root
    std::vector<Index> firstPattern_;
    std::vector<Index> nextEqualPattern_;

    // The states near the root, where a search spends its time, have all their transitions in a table.
    State tabledStates_ = 0;
    std::vector<State> table_;
};

}  // namespace corvilan
