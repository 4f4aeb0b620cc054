// The libFuzzer target; scripts/fuzz runs it. An input is a Header and then the bytes of one file.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "commands/registry.h"
#include "faults/trial.h"

namespace corvilan {
namespace {

// These ten bytes are copied raw out of the input and into the seeds, so the order and width of
// the members are the format of every stored input.
struct Header {
    std::uint16_t command = 0;
    std::uint8_t startingPoint = 0;
    std::uint8_t file = 0;
    std::uint16_t answers = 0;         ///< a digit for each box, or 0 for the scenario's answers
    std::uint8_t numberBoxes[3] = {};  ///< 0 leaves the box as it is
    std::uint8_t options = 0;          ///< a bit for each check box to click
};

// setPanel walks numberBoxes by pointer without a bounds check, so there must be one byte for each
// number box.
static_assert(std::ranges::count(panelBoxes, BoxKind::Number, &PanelBox::kind) == std::size(Header{}.numberBoxes));

/// Each number box in turn.
template <class Visit>
void forEachNumberBox(Visit visit) {
    for (const PanelBox& box : panelBoxes) {
        if (box.kind == BoxKind::Number) visit(box.text);
    }
}

void setPanel(Panel& panel, const Header& header) {
    const std::uint8_t* choice = header.numberBoxes;
    forEachNumberBox([&](Panel::TextBox box) {
        // The pointer moves on even at a 0, which keeps each byte with its box. There are nine
        // hostile values, so 1 to 9 pick one and larger bytes give a small number: 20 gives "4".
        if (const std::size_t number = *choice++; number != 0) {
            panel.*box =
                number <= std::size(hostileValues) ? std::string(hostileValues[number - 1]) : concat(number % 16);
        }
    });
    for (int bit = 0; bit < 4; ++bit) {
        const auto option = static_cast<Option>(bit);
        // A set bit flips the option, so 0 keeps the scenario's panel and 5 flips options 0 and 2.
        // The upper four bits have no effect.
        if (header.options >> bit & 1) panel.setTicked(option, !panel.isTicked(option));
    }
}

void fuzz(const Header& header, std::string_view bytes) {
    // Remainders make any header valid, here and for the starting point and file below.
    const Command& command = allCommands()[header.command % allCommands().size()];
    const auto& points = startingPointsOf(command.name);
    const StartingPoint& start = points[header.startingPoint % points.size()];
    Trial trial(start);
    const Snapshot files = trial.files();
    // The snapshot is sorted by name, so the choice is repeatable: 7 among three files is the
    // second.
    const Path file = files.empty() ? "data.out" : std::next(files.begin(), header.file % files.size())->first;
    writeBytes(file, bytes);
    setPanel(trial.bench().panel, header);
    if (header.answers != 0) {
        trial.answerWith([digits = std::size_t{header.answers}](const std::vector<Answer>& buttons) mutable {
            // The base is the number of buttons of the current box. From 5, a box with three
            // buttons gets its third (5 % 3 = 2, leaving 1), then one with two gets its second,
            // and all later boxes their first.
            return buttons[std::exchange(digits, digits / buttons.size()) % buttons.size()];
        });
    }
    // Printed before the run, so that it is there even if the command crashes.
    if (std::getenv("CORVILAN_FUZZ_EXPLAIN")) {
        const Panel& panel = trial.bench().panel;
        std::string numbers;
        forEachNumberBox([&](Panel::TextBox box) { appendTo(numbers, numbers.empty() ? "" : "/", panel.*box); });
        std::cerr << command.name << " at " << start.title << ", answers " << header.answers << ", numbers " << numbers
                  << "\nbytes " << file << ' ' << escaped(bytes) << '\n';
    }
    trial.largestFile = 256 << 10;
    trial.timeLimit = 10;
    trial.run();
    if (const std::string misconduct = trial.misconduct(); !misconduct.empty()) {
        std::cerr << command.name << ": " << misconduct << '\n';
        // libFuzzer takes the abort as a crash and reports this input.
        std::abort();
    }
}

/// One input for each file of each starting point, as it is.
void writeSeeds(const Path& folder) {
    for (Header header; header.command < allCommands().size(); ++header.command) {
        header.startingPoint = 0;
        for (const StartingPoint& start : startingPointsOf(allCommands()[header.command].name)) {
            header.file = 0;
            for (const auto& file : Trial(start).files()) {
                writeBytes(concat(folder, "/seed-", header.command, '-', header.startingPoint, '-', header.file),
                           std::string(reinterpret_cast<const char*>(&header), sizeof header) + file.second);
                // Counts in the snapshot's order, which is how fuzz finds the same file again.
                ++header.file;
            }
            ++header.startingPoint;
        }
    }
}

}  // namespace
}  // namespace corvilan

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("CORVILAN_FUZZ_SEEDS")) {
        corvilan::writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvilan::Header header;
    if (size < sizeof header) return 0;
    // The input may not be aligned for a Header, so it is copied rather than cast.
    std::memcpy(&header, data, sizeof header);
    corvilan::fuzz(header, {reinterpret_cast<const char*>(data) + sizeof header, size - sizeof header});
    return 0;
}
