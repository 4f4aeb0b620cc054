/*
 * Builds a trie of the patterns, then links each state to the longest proper suffix of its text
 * that is also a state, so that a search never steps back in its text. The constructor's order
 * matters: the symbols size the table and label the nodes, and the links need the finished trie.
 */
#include "common/multi_matcher.h"

#include <algorithm>
#include <deque>

#include "common/sorting.h"

namespace corvilan {

MultiMatcher::MultiMatcher(LongWork& work, std::span<const std::string_view> patterns) {
    numberSymbols(patterns);
    buildTrie(work, patterns);
    linkStates(work);
}

bool MultiMatcher::occursIn(std::string_view text) const {
    if (hasEmptyPattern_) return !text.empty();
    State state = root;
    for (const char c : text) {
        state = step(state, symbols_[codeOf(c)]);
        if (nodes_[state].longestHit != root) return true;
    }
    return false;
}

void MultiMatcher::numberSymbols(std::span<const std::string_view> patterns) {
    for (const std::string_view pattern : patterns) {
        hasEmptyPattern_ |= pattern.empty();
        for (const char c : pattern) {
            if (symbols_[codeOf(c)] != 0) continue;
            // Both cases share a number, and 0 stays for characters outside the patterns: "Ab"
            // alone gives 'a' 1 and 'b' 2, and symbolCount_ becomes 3.
            symbols_[codeOf(lowerChar(c))] = symbols_[codeOf(upperChar(c))] = static_cast<Symbol>(symbolCount_++);
        }
    }
}

void MultiMatcher::buildTrie(LongWork& work, std::span<const std::string_view> patterns) {
    // In sorted order, the patterns that begin with a state's text form one range.
    struct Range {
        State state;
        std::size_t begin, end, depth;
    };
    constexpr std::size_t largestTable = 256 << 10;  // entries: it should stay in the processor's cache
    const std::size_t mostTabled = largestTable / symbolCount_;
    const std::vector<std::uint32_t> sorted = textOrder(work, patterns);
    nextEqualPattern_.assign(patterns.size(), none);
    nodes_.emplace_back();
    for (std::deque<Range> waiting{{root, 0, sorted.size(), 0}}; !waiting.empty();) {
        work.keepAlive();
        // While this holds, numbers rise with depth, so a tabled state's fallback, being shorter,
        // is tabled too. With 27 symbols the first 9709 states are tabled.
        const bool breadthFirst = nodes_.size() < mostTabled;
        const Range range = breadthFirst ? waiting.front() : waiting.back();
        breadthFirst ? waiting.pop_front() : waiting.pop_back();
        const auto symbolAt = [&](std::size_t i) { return symbols_[codeOf(patterns[sorted[i]][range.depth])]; };
        std::size_t i = range.begin;
        // Resized before the link is taken, as growing the vector may move its elements.
        firstPattern_.resize(nodes_.size(), none);
        Index* link = &firstPattern_[range.state];
        for (; i < range.end && patterns[sorted[i]].size() == range.depth; ++i) {
            *link = sorted[i];
            link = &nextEqualPattern_[sorted[i]];
        }
        nodes_[range.state].firstChild = static_cast<State>(nodes_.size());
        for (; i < range.end; ++nodes_[range.state].childCount) {
            const std::size_t begin = i;
            while (i < range.end && symbolAt(i) == symbolAt(begin)) ++i;
            // Queued before the node is added, while nodes_.size() is still the new state's
            // number.
            waiting.push_back({static_cast<State>(nodes_.size()), begin, i, range.depth + 1});
            nodes_.push_back({symbolAt(begin)});
        }
    }
    tabledStates_ = static_cast<State>(std::min(nodes_.size(), mostTabled));
}

void MultiMatcher::linkStates(LongWork& work) {
    table_.assign(tabledStates_ * symbolCount_, root);
    // Breadth first whatever the numbering, because a child's fallback is found through the links
    // and table rows of shorter states.
    for (std::deque<State> waiting{root}; !waiting.empty(); waiting.pop_front()) {
        work.keepAlive();
        const State state = waiting.front();
        const Node& node = nodes_[state];
        const bool tabled = state < tabledStates_;
        if (tabled && state != root) {
            // The fallback's row answers for symbols that have no child here; the children then
            // overwrite their own entries.
            std::copy_n(&table_[node.fallback * symbolCount_], symbolCount_, &table_[state * symbolCount_]);
        }
        for (State next = node.firstChild; next < node.firstChild + node.childCount; ++next) {
            Node& child = nodes_[next];
            if (state != root) child.fallback = step(node.fallback, child.label);
            // With "shed" and "he", the state "she" is no pattern itself but falls back to "he",
            // which becomes its hit.
            child.longestHit = firstPattern_[next] != none ? next : nodes_[child.fallback].longestHit;
            if (tabled) table_[state * symbolCount_ + child.label] = next;
            waiting.push_back(next);
        }
    }
}

}  // namespace corvilan
