#pragma once

// What a file of commands includes.

#include <concepts>
#include <span>
#include <string_view>

#include "shell/workbench.h"

namespace corvilan {

struct Command {
    std::string_view name;
    Handler handler;
};

/// An entry of a subsystem's table: the handler under its own name.
#define CORVILAN_COMMAND(handler) \
    Command { #handler, handler }

/// Streams `input` into `output` and returns the output's path. `edit` either takes a row and returns the new row,
/// or takes a row and the LineWriter and writes what it likes.
template <class Edit>
Path editRows(Workbench& bench, const Path& input, const Path& output, Edit edit) {
    const Workbench::PassingPhase editing(bench, "Going through the rows");
    LineReader reader = bench.read(input);
    LineWriter& writer = bench.write(output);
    reader.forEach([&](std::string_view row) {
        if constexpr (std::invocable<Edit&, std::string_view, LineWriter&>) {
            edit(row, writer);
        } else {
            writer.line(edit(row));
        }
    });
    writer.close();
    return writer.path();
}

/// Whether a result that the file list does not show is previewed all the same.
enum class Preview { IfListed, EvenIfHidden };

/// The whole of a row-by-row command: from `input` to its derived name, with the usual end. The Box gets
/// finalText(output).
template <class FinalText, class Edit>
void editIntoDerivedFile(Workbench& bench, const Path& input, std::string_view ending, FinalText finalText,
                         Preview preview, Edit edit) {
    const Path output = editRows(bench, input, bench.derivedPath(ending), edit);
    std::string text = finalText(output);
    preview == Preview::EvenIfHidden ? bench.showEvenIfHidden(output, std::move(text))
                                     : bench.showResult(output, std::move(text));
}

/// The same from the selected file, with "Look at: ".
template <class Edit>
void editIntoDerivedFile(Workbench& bench, std::string_view ending, Edit edit) {
    editIntoDerivedFile(bench, bench.selectedFile(), ending, lookAt, Preview::IfListed, edit);
}

}  // namespace corvilan
