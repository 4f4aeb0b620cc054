#pragma once

// Scenario files as docs/scenarios.md describes them.

#include <string>
#include <string_view>
#include <vector>

#include "common/paths.h"

namespace corvilan {

/// One line and its block, with the escapes still in them.
struct Step {
    int lineNumber;
    std::string line;
    std::vector<std::string> block;
};

struct Case {
    std::string title;
    std::vector<Step> steps;
};

/// Anything before the first title, but for comments, is an Error.
std::vector<Case> parseScenario(std::string_view text);

/// Hands out a step's words from left to right, with their escapes resolved.
class Arguments {
public:
    Arguments(const Step& step, Path folder) : step_(step), rest_(step.line), folder_(std::move(folder)) {}

    bool empty() const { return rest_.find_first_not_of(' ') == std::string_view::npos; }

    /// Up to the next blank.
    std::string word();

    /// The rest of the line.
    std::string text();

    std::vector<std::string> block();

    /// An Error if words or a block are left over.
    void requireAllUsed() const;

private:
    std::string unescaped(std::string_view text) const;

    const Step& step_;
    std::string_view rest_;
    Path folder_;
    bool blockUsed_ = false;
};

/// The bytes as a scenario would write them.
std::string escaped(std::string_view bytes);

/// Each row followed by CR LF.
std::string asLines(const std::vector<std::string>& rows);

}  // namespace corvilan
