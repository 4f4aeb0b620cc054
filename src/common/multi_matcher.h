#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/long_work.h"
#include "common/text.h"

namespace corvilan {

/// Looks for any number of patterns in one pass over a text, ignoring letter case (Aho-Corasick).
class MultiMatcher {
public:
    MultiMatcher(LongWork& work, std::span<const std::string_view> patterns);

    /// An empty pattern occurs in every text but the empty one.
    bool occursIn(std::string_view text) const;

    /// Calls visit(pattern's index, position after its last character) for each occurrence, by rising position.
    /// Equal patterns are each reported; empty ones never are.
    template <class Visit>
    void forEachMatch(std::string_view text, Visit visit) const {
        State state = root;
        for (std::size_t i = 0; i < text.size(); ++i) {
            state = step(state, symbols_[codeOf(text[i])]);
            for (State hit = nodes_[state].longestHit; hit != root; hit = nodes_[nodes_[hit].fallback].longestHit) {
                for (Index p = firstPattern_[hit]; p != none; p = nextEqualPattern_[p]) {
                    visit(std::size_t{p}, i + 1);
                }
            }
        }
    }

    /// Calls visit(pattern's index) for each pattern that `text` begins with, the shortest first; never for empty ones.
    template <class Visit>
    void forEachMatchAtStart(std::string_view text, Visit visit) const {
        State state = root;
        for (const char c : text) {
            const Node& parent = nodes_[state];
            state = step(state, symbols_[codeOf(c)]);
            if (state < parent.firstChild || state >= parent.firstChild + parent.childCount) return;
            for (Index p = firstPattern_[state]; p != none; p = nextEqualPattern_[p]) visit(std::size_t{p});
        }
    }

private:
    /// A beginning of some pattern. The children of one state are adjacent. The tabled states are numbered breadth
    /// first and the others depth first, so that following one pattern reads consecutive memory.
    using State = std::uint32_t;
    using Index = std::uint32_t;
    using Symbol = std::uint8_t;
    static constexpr State root = 0;
    static constexpr Index none = ~Index{0};

    struct Node {
        Symbol label = 0;
        Symbol childCount = 0;
        State firstChild = root;
        State fallback = root;    // the longest proper suffix that is a state
        State longestHit = root;  // the longest suffix that is a pattern, or root
    };

    State step(State state, Symbol symbol) const {
        for (; state >= tabledStates_; state = nodes_[state].fallback) {
            const Node& node = nodes_[state];
            for (State child = node.firstChild; child < node.firstChild + node.childCount; ++child) {
                if (nodes_[child].label == symbol) return child;
            }
        }
        return table_[state * symbolCount_ + symbol];
    }

    void numberSymbols(std::span<const std::string_view> patterns);
    void buildTrie(LongWork& work, std::span<const std::string_view> patterns);
    void linkStates(LongWork& work);

    std::array<Symbol, 256> symbols_{};  // 0 for a character that no pattern holds
    std::size_t symbolCount_ = 1;
    bool hasEmptyPattern_ = false;

    std::vector<Node> nodes_;
    std::vector<Index> firstPattern_;
    std::vector<Index> nextEqualPattern_;

    // The states near the root, where a search spends its time, have all their transitions in a table.
    State tabledStates_ = 0;
    std::vector<State> table_;
};

}  // namespace corvilan
