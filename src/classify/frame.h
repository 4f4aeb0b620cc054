#pragma once

// What the commands that classify the selected file by a second file have in common.

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/rows.h"
#include "shell/command.h"

namespace corvilan::classify {

inline constexpr std::string_view notFound = "Not found";

// The paragraphs of the description boxes

inline constexpr std::string_view sameUnitsParagraph =
    "This procedure adds data to a file of the out-format by taking data from a file that must have the same units "
    "(e.g. journal names) as the out-file and sorted in ascending order.";

inline constexpr std::string_view layoutParagraph =
    "This file also must have the preferred classification to the right following a tab (e.g. "
    "journal+tab+classification).";

inline constexpr std::string_view instructionParagraph =
    "Select the outfile using the file directory and type the classification file in the new file-name box to the "
    "right. Then the program will search each unit and if found it will take the corresponding classification from "
    "the classification file and print a new line to a cll-file (filenamne.cll).";

/// The advice on a file that gives each document its labels.
inline constexpr std::string_view everyDocumentAdvice =
    "IMPORTANT: You must ensure that the classification file is of the out-file type with at least one entry for each "
    "docnr. One suggestion is to start with the ddc-file, which has search keys for all docs, and then add units to "
    "it.";

/// A command's own paragraph, followed by those on the cla-file's layout and on what to do.
std::string descriptionWith(std::string_view firstParagraph);

/// A Refusal if the new file box holds a placeholder. `kind` is what the message calls the file.
void refusePlaceholder(const Workbench& bench, std::string_view kind = "cla-file");

/// The file that is named in the new file box.
LineReader readTypedFile(Workbench& bench);

/// Workbench::checkFilesFirst for the files of a classifying command that asks or works before it opens them: counts
/// the selected file and the one named in the new file box as inputs, and checks the outputs beside the selected file
/// with these endings. So an output that would replace an input refuses before any box.
void checkFilesFirst(Workbench& bench, std::initializer_list<std::string_view> endings);

/// The selected file with its cll-file and not-file. Open the second file first.
struct Classification {
    explicit Classification(Workbench& bench);

    /// checkFilesFirst for the selected file's cll-file and not-file.
    static void checkFirst(Workbench& bench);

    /// Writes the docnr with "Not found" to the cll-file, and the row to the not-file.
    void missByDocnr(std::string_view row);

    /// The same with the whole row before "Not found".
    void missByRow(std::string_view row);

    /// The end of most final texts.
    std::string summary(std::int64_t found) const;

    LineReader input;
    LineWriter& classified;
    LineWriter& unclassified;
};

std::string foundText(std::int64_t found);

/// The same with the number of rows read so far, and how many were found of every hundred of them. At the end, the
/// rows read are all the rows of the file.
std::string foundText(std::int64_t found, std::int64_t rowsRead);

/// The end of a command that selects nothing.
void finish(Workbench& bench, std::string finalText);

/// Puts the class in place of each unit of the selected file, and ends the command. `classOf` returns an optional text.
template <class ClassOf>
void classifyByDocnr(Workbench& bench, const WorkTime& stopwatch, ClassOf classOf) {
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view row) {
        const auto unitClass = classOf(afterFirstTab(row));
        if (!unitClass) return files.missByDocnr(row);
        ++found;
        bench.progress([&] { return foundText(found); });
        files.classified.line(docPrefix(row), *unitClass);
    });
    finish(bench, concat("Sec: ", stopwatch.secondsText(), files.summary(found)));
}

}  // namespace corvilan::classify
