#pragma once

// The downloads that the converters read, told apart by their lines, so that a file given to the wrong converter is
// refused before anything is written.

#include "shell/command.h"

namespace corvilan::importing {

enum class Format {
    WebOfSciencePlain,
    WebOfScienceTabbed,
    ScopusRis,
    Ris,
    Medline,
    EiCompendex,
    EndNote,
    WinSpirs,
    Helecon,
    Mailbox,
    DocFile,  ///< the last
};

/// An Error, through the trap, if the current file shows another format before a record of `expected`, or has no
/// such record at all. A few odd lines among records of its own do not matter.
void requireFormat(Workbench& bench, Format expected);

/// The same for a command that reads a doc-file: a download is told which converter reads it. The file counts as an
/// input.
void requireDocFile(Workbench& bench, const Path& file);

}  // namespace corvilan::importing
