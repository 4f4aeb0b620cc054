#include "common/multi_matcher.h"

#include <algorithm>
#include <deque>

#include "common/heartbeat.h"
#include "common/sorting.h"

namespace corvilan {

MultiMatcher::MultiMatcher(std::span<const std::string_view> patterns) {
    numberSymbols(patterns);
    buildTrie(patterns);
    linkStates();
}

bool MultiMatcher::occursIn(std::string_view text) const {
    if (hasEmptyPattern_) return !text.empty();
    State state = root;
    for (const char c : text) {
        state = step(state, symbols_[codeOf(c)]);
        if (longestHit_[state] != root) return true;
    }
    return false;
}

void MultiMatcher::numberSymbols(std::span<const std::string_view> patterns) {
    for (const std::string_view pattern : patterns) {
        hasEmptyPattern_ |= pattern.empty();
        for (const char c : pattern) {
            if (symbols_[codeOf(c)] != 0) continue;
            symbols_[codeOf(lowerChar(c))] = symbols_[codeOf(upperChar(c))] = static_cast<Symbol>(symbolCount_++);
        }
    }
}

void MultiMatcher::buildTrie(std::span<const std::string_view> patterns) {
    // In sorted order, the patterns that begin with a state's text form one range.
    struct Range {
        std::size_t begin, end, depth;
    };
    const std::vector<std::uint32_t> sorted = textOrder(patterns);
    nextEqualPattern_.assign(patterns.size(), none);
    label_.push_back(0);
    for (std::deque<Range> waiting{{0, sorted.size(), 0}}; !waiting.empty(); waiting.pop_front()) {
        keepAlive();
        const Range range = waiting.front();
        const auto symbolAt = [&](std::size_t i) { return symbols_[codeOf(patterns[sorted[i]][range.depth])]; };
        std::size_t i = range.begin;
        Index* link = &firstPattern_.emplace_back(none);
        for (; i < range.end && patterns[sorted[i]].size() == range.depth; ++i) {
            *link = sorted[i];
            link = &nextEqualPattern_[sorted[i]];
        }
        firstChild_.push_back(static_cast<State>(label_.size()));
        while (i < range.end) {
            const std::size_t begin = i;
            label_.push_back(symbolAt(begin));
            while (i < range.end && symbolAt(i) == label_.back()) ++i;
            waiting.push_back({begin, i, range.depth + 1});
        }
    }
    firstChild_.push_back(static_cast<State>(label_.size()));
}

void MultiMatcher::linkStates() {
    constexpr std::size_t largestTable = 4 << 20;
    const std::size_t stateCount = label_.size();
    tabledStates_ = static_cast<State>(std::min(stateCount, largestTable / symbolCount_));
    table_.assign(tabledStates_ * symbolCount_, root);
    fallback_.assign(stateCount, root);
    longestHit_.assign(stateCount, root);
    for (State state = root; state < stateCount; ++state) {
        keepAlive();
        const bool tabled = state < tabledStates_;
        if (tabled && state != root) {
            std::copy_n(&table_[fallback_[state] * symbolCount_], symbolCount_, &table_[state * symbolCount_]);
        }
        for (State child = firstChild_[state]; child < firstChild_[state + 1]; ++child) {
            if (state != root) fallback_[child] = step(fallback_[state], label_[child]);
            longestHit_[child] = firstPattern_[child] != none ? child : longestHit_[fallback_[child]];
            if (tabled) table_[state * symbolCount_ + label_[child]] = child;
        }
    }
}

}  // namespace corvilan
